// The save store every scene carries: DataManager with the user, currency
// and level records, and the catalogues.
#pragma once

namespace content {

// Adds the store object to the scene being built.
void AddSceneStore();

}  // namespace content
