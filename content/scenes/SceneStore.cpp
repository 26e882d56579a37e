/*
 * Builds one object carrying the data manager and its three records, lists those records in
 * gameDatasList, and fills the manager from the catalogues.
 */
#include "content/scenes/SceneStore.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"

namespace content {

void AddSceneStore() {
    engine::Object* o = engine::Object::Create("DataManager");
    auto* dm = o->AddComponent<DataManager>();
    auto* user = o->AddComponent<DataUser>();
    auto* currency = o->AddComponent<DataCurrency>();
    auto* level = o->AddComponent<DataLevel>();
    dm->gameDatasList = {user, currency, level};
    const CatalogueSet* cats = CatalogueLoader::Loaded();
    // Catalogues loaded earlier are reused. If loading fails here, the error is logged and the
    // scene still gets its store, only without catalogue data.
    if (!cats) {
        std::string error;
        if (!CatalogueLoader::LoadDefault(error)) engine::Log::Error("Scene without catalogues: " + error);
        cats = CatalogueLoader::Loaded();
    }
    if (cats) cats->FillDataManager(*dm);
}

}  // namespace content
