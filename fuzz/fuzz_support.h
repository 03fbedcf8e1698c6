#pragma once
// What the fuzz targets share. Each target in targets/ feeds one input to one reader of
// outside data, the way the game meets that data: a data file is written into a private
// asset folder and read by the game's own loader, a store file is opened by the store's own
// open path. Built with clang's libFuzzer (scripts/fuzz.sh), or with any compiler against
// replay_main.cpp, which replays a corpus folder (ctest runs that on every build).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

/// A private asset folder for this process (SKYHAUL_ASSETS points at it), made on first use
/// with the log's echo off, so loaders' warnings do not flood the output.
const std::string& assetFolder();
/// Writes `data` as the asset file `relative` (folders made as needed).
void writeAsset(std::string_view relative, const uint8_t* data, size_t size);
/// A private empty folder for this process, emptied again by each call.
const std::string& freshFolder();

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
