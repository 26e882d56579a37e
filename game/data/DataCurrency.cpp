/*
 * Keeps the currency balances in one in-memory record, indexed by the currency's number, and moves
 * it to and from the data manager. Reads treat a missing record or balance as 0, while Credit
 * creates what is missing. Changes in balance are announced through OnValueChange after the new
 * value is in place.
 */
#include "game/data/DataCurrency.h"

#include "game/data/DataManager.h"

void DataCurrency::LoadData() {
    DataManager* dm = DataManager::Instance();
    saveData = dm ? dm->LoadData<CurrencySave>(GetName()) : nullptr;
}

void DataCurrency::SaveData() {
    if (!saveData) return;
    if (DataManager* dm = DataManager::Instance()) dm->SaveData(GetName(), *saveData);
}

void DataCurrency::NewData() {
    saveData = std::make_unique<CurrencySave>();
    saveData->dataList.push_back(0);
    SaveData();
}

bool DataCurrency::HasData() { return saveData && !saveData->dataList.empty(); }

// A type beyond the list is a balance of 0 rather than a bad index.
int DataCurrency::GetCurrency(CurrencyType type) const {
    // A negative type number becomes a huge size_t, so the one upper bound check below turns it
    // away too.
    const auto i = static_cast<size_t>(type);
    if (!saveData || i >= saveData->dataList.size()) return 0;
    return saveData->dataList[i];
}

bool DataCurrency::Enough(CurrencyType type, int value) const { return GetCurrency(type) >= value; }

void DataCurrency::Credit(CurrencyType type, int value, bool hasEffect, const std::string&) {
    if (value == 0) return;
    if (!saveData) saveData = std::make_unique<CurrencySave>();
    // The list grows with zeros up to the type: number 2 on a list of one balance adds two entries
    // first.
    const auto i = static_cast<size_t>(type);
    while (saveData->dataList.size() <= i) saveData->dataList.push_back(0);
    saveData->dataList[i] += value;
    if (OnValueChange) OnValueChange(type, saveData->dataList[i], hasEffect);
}

bool DataCurrency::Debit(CurrencyType type, int value, bool hasEffect, const std::string&) {
    if (!Enough(type, value)) return false;
    const auto i = static_cast<size_t>(type);
    if (!saveData || i >= saveData->dataList.size()) {
        // Enough with a missing balance means value <= 0: nothing to take.
        return true;
    }
    saveData->dataList[i] -= value;
    if (OnValueChange) OnValueChange(type, saveData->dataList[i], hasEffect);
    return true;
}
