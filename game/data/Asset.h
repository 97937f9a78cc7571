#pragma once
// Something the resource facade loads and caches. The cache holds assets by shared ownership, so an
// asset lives while the cache or a caller still holds it.

class Asset {
public:
    virtual ~Asset() = default;

protected:
    Asset() = default;
};
