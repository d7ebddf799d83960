#pragma once

#include <cstddef>
#include <cstdint>

/** A fuzz target's entry point: libFuzzer, or the replay driver (ReplayMain.cpp), calls it with
    each input. */
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);
