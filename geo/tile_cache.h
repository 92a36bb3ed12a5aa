#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class GDALRasterBand;

namespace quelvar::geo {

// The cells of one raster band, read tile by tile (the band's own blocks, or windows of blocks too
// large to hold) into a cache of a fixed size: the raster is never read whole.
class TileCache {
 public:
  // At most `budgetBytes` of tiles (and never fewer than four) are held at a time.
  TileCache(GDALRasterBand& band, std::size_t budgetBytes);

  // The raw value of a cell, 0 <= col < width, 0 <= row < height. Throws when the band cannot be
  // read there.
  double Cell(int col, int row) {
    const int tx = col / tileWidth_, ty = row / tileHeight_;
    if (last_ == nullptr || last_->tx != tx || last_->ty != ty) last_ = &Fetch(tx, ty);
    return last_->cells[static_cast<std::size_t>(row - last_->row0) * static_cast<std::size_t>(last_->width) +
                        static_cast<std::size_t>(col - last_->col0)];
  }

  int TileWidth() const { return tileWidth_; }
  int TileHeight() const { return tileHeight_; }
  std::size_t Capacity() const { return tiles_.size(); }
  long long TilesRead() const { return tilesRead_; }

 private:
  struct Tile {
    int tx = -1, ty = -1;
    int col0 = 0, row0 = 0, width = 0, height = 0;
    std::uint64_t used = 0;
    std::vector<double> cells;
  };
  long long Key(int tx, int ty) const { return static_cast<long long>(ty) * (width_ / tileWidth_ + 1) + tx; }
  Tile& Fetch(int tx, int ty);
  void Read(Tile& tile, int tx, int ty);

  GDALRasterBand& band_;
  int width_, height_;
  int tileWidth_ = 0, tileHeight_ = 0;
  std::vector<Tile> tiles_;
  std::unordered_map<long long, std::size_t> where_;  // tile key -> slot
  std::uint64_t clock_ = 0;
  Tile* last_ = nullptr;
  long long tilesRead_ = 0;
};

}  // namespace quelvar::geo
