#pragma once
// Where an asset is looked for: each scope puts its folder prefix in front of the asset's path.

enum class ResourceScope : int {
    All = 0,
    TypeData = 1,
    TypeAtlas = 2,
    TypeUI = 3,
    TypeEffect = 4,
    TypeItem = 5,
    TypeTexture = 6,
};
