/*
 * Serves single raster cells from a fixed number of tile slots, reading a tile from the band only
 * when no slot holds it. Cell tries the last tile used and otherwise calls Fetch, which looks the
 * tile up in where_ or has Read refill the least recently used slot. last_ points into tiles_, so
 * that vector must not be resized after construction.
 */
#include "geo/tile_cache.h"

#include <gdal_priv.h>

#include <algorithm>

#include "core/failure.h"
#include "geo/gdal_session.h"
#include "geo/geo_texts.h"

namespace quelvar::geo {
namespace {

// A block larger than this (a whole-image strip, say) is read in windows of at most 1024 x 1024.
constexpr long long kMaxTileCells = 1LL << 20;
constexpr int kMaxTileSide = 1024;

}  // namespace

TileCache::TileCache(GDALRasterBand& band, std::size_t budgetBytes)
    : band_(band), width_(band.GetXSize()), height_(band.GetYSize()) {
  band.GetBlockSize(&tileWidth_, &tileHeight_);
  tileWidth_ = std::clamp(tileWidth_, 1, width_);
  tileHeight_ = std::clamp(tileHeight_, 1, height_);
  // A block of 20000 x 100 has 2000000 cells, above the 1048576 allowed, and is read as tiles of
  // 1024 x 100.
  if (static_cast<long long>(tileWidth_) * tileHeight_ > kMaxTileCells) {
    tileWidth_ = std::min(tileWidth_, kMaxTileSide);
    tileHeight_ = std::min(tileHeight_, kMaxTileSide);
  }
  const std::size_t tileBytes =
      static_cast<std::size_t>(tileWidth_) * static_cast<std::size_t>(tileHeight_) * sizeof(double);
  // Tiles of 256 x 256 doubles take 524288 bytes, so a budget of 64 MiB gives 128 slots.
  tiles_.resize(std::max<std::size_t>(4, budgetBytes / tileBytes));
}

TileCache::Tile& TileCache::Fetch(int tx, int ty) {
  const long long key = Key(tx, ty);
  if (const auto found = where_.find(key); found != where_.end()) {
    Tile& tile = tiles_[found->second];
    tile.used = ++clock_;
    return tile;
  }
  // Slots not yet filled have used = 0, below any clock value given out, so they are taken before
  // a held tile is dropped.
  const auto oldest = std::min_element(tiles_.begin(), tiles_.end(),
                                       [](const Tile& a, const Tile& b) { return a.used < b.used; });
  // Done before the read: if Read throws, no key is left pointing at a slot whose cells were
  // overwritten.
  if (oldest->tx >= 0) where_.erase(Key(oldest->tx, oldest->ty));
  oldest->tx = -1;  // stays empty if the read fails
  Read(*oldest, tx, ty);
  oldest->used = ++clock_;
  where_[key] = static_cast<std::size_t>(oldest - tiles_.begin());
  return *oldest;
}

void TileCache::Read(Tile& tile, int tx, int ty) {
  tile.col0 = tx * tileWidth_;
  tile.row0 = ty * tileHeight_;
  // Tiles on the far edges are cut short: with a width of 1000 and tiles of 256, tile 3 starts at
  // column 768 and is 232 wide.
  tile.width = std::min(tileWidth_, width_ - tile.col0);
  tile.height = std::min(tileHeight_, height_ - tile.row0);
  tile.cells.resize(static_cast<std::size_t>(tile.width) * static_cast<std::size_t>(tile.height));
  const GdalErrors errors;
  if (band_.RasterIO(GF_Read, tile.col0, tile.row0, tile.width, tile.height, tile.cells.data(), tile.width,
                     tile.height, GDT_Float64, 0, 0, nullptr) != CE_None) {
    last_ = nullptr;
    throw Failure(DemReadFailure(errors.Last("read error")));
  }
  tile.tx = tx;
  tile.ty = ty;
  ++tilesRead_;
}

}  // namespace quelvar::geo
