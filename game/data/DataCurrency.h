// Currency balances, stored under "DataCurrency". Credit and Debit change
// memory only; the balances reach the store on the next save (pause, quit).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/GameData.h"

enum class CurrencyType : int { Gold = 0 };

struct CurrencySave {
    std::vector<int> dataList;  // balance per CurrencyType number
    template <class V>
    void Fields(V& v) {
        v("dataList", dataList);
    }
};

class DataCurrency : public GameData {
public:
    // (type, new balance, show an effect)
    std::function<void(CurrencyType, int, bool)> OnValueChange;

    void LoadData() override;
    void SaveData() override;
    void NewData() override;  // one Gold balance of 0, stored at once
    bool HasData() override;  // a record with at least one balance

    int GetCurrency(CurrencyType type) const;
    bool Enough(CurrencyType type, int value) const;
    bool Enough(int typeId, int value) const { return Enough(static_cast<CurrencyType>(typeId), value); }
    void Credit(CurrencyType type, int value, bool hasEffect = false, const std::string& source = "");
    bool Debit(CurrencyType type, int value, bool hasEffect = false, const std::string& reason = "");

    const CurrencySave* save() const { return saveData.get(); }

private:
    std::unique_ptr<CurrencySave> saveData;
};
