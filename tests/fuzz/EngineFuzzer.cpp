// The limiter engine's public operations in arbitrary order with arbitrary values. Each call either
// throws the exception its checks specify, with its message, and leaves the object exactly as it
// was, or succeeds with a finite result. The input is a program: one byte picks an operation, the
// bytes after it its arguments; an input that runs out reads zeros.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "FuzzTarget.h"
#include "dsp/Processor.h"

namespace
{
using veldra::Parameter;
using veldra::Processor;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

void require (bool condition, const std::string& property)
{
    if (condition)
        return;
    std::fprintf (stderr, "engine: %s\n", property.c_str());
    std::abort();
}

class Program
{
public:
    Program (const std::uint8_t* data, std::size_t size) : data (data), size (size) {}

    bool done() const { return position >= size; }

    template <typename T>
    T take()
    {
        T value {};
        const auto count = std::min (sizeof (T), size - std::min (position, size));
        std::memcpy (&value, data + position, count);
        position += sizeof (T);
        return value;
    }

    /** A value from the table, or, for the bytes past it, raw bits: edges are likelier than chance. */
    double pick (std::initializer_list<double> table)
    {
        const auto choice = take<std::uint8_t>();
        return choice < table.size() ? table.begin()[choice] : take<double>();
    }

    Parameter parameter()
    {
        const auto choice = take<std::uint8_t>();
        return static_cast<Parameter> (choice < 240 ? choice % 12 : take<std::uint64_t>());
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

/** The engine's preparation as its caller sees it: what a block may be. */
struct Preparation
{
    unsigned channels;
    std::size_t maxFrames;
};

/** The exception an operation must throw, or none. */
struct Expected
{
    const std::type_info* type = nullptr;
    const char* message = "";
};

bool isFinite (const veldra::Coefficients& c)
{
    for (double value : { c.inputGainLeft, c.inputGainRight, c.threshold, c.mainThreshold, c.kneeReference, c.kneeAttack,
                          c.mainAttack, c.releaseComplement, c.gainScale, c.kneeLow, c.kneeHigh, c.makeupHalf })
        if (! std::isfinite (value))
            return false;
    return std::isfinite (c.ceiling);
}

bool metersFinite (const Processor& p)
{
    return std::isfinite (p.minimumGain) && std::isfinite (p.inputPeak[0]) && std::isfinite (p.inputPeak[1])
        && std::isfinite (p.outputPeak[0]) && std::isfinite (p.outputPeak[1]);
}

template <typename T>
bool sameBits (const T& a, const T& b)
{
    return std::memcmp (&a, &b, sizeof (T)) == 0;
}

template <typename T>
bool sameBits (const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp (a.data(), b.data(), a.size() * sizeof (T)) == 0);
}

bool sameCoefficients (const veldra::Coefficients& a, const veldra::Coefficients& b)
{
    return sameBits (a.inputGainLeft, b.inputGainLeft) && sameBits (a.inputGainRight, b.inputGainRight)
        && sameBits (a.threshold, b.threshold) && sameBits (a.mainThreshold, b.mainThreshold)
        && sameBits (a.kneeReference, b.kneeReference) && sameBits (a.kneeAttack, b.kneeAttack)
        && sameBits (a.mainAttack, b.mainAttack) && sameBits (a.releaseComplement, b.releaseComplement)
        && sameBits (a.gainScale, b.gainScale) && sameBits (a.kneeLow, b.kneeLow) && sameBits (a.kneeHigh, b.kneeHigh)
        && sameBits (a.makeupHalf, b.makeupHalf) && sameBits (a.ceiling, b.ceiling);
}

/** What a caller can read of an engine without running it. */
struct Readings
{
    std::array<int, veldra::parameterCount> raw;
    veldra::Coefficients coefficients;
    float minimumGain;
    std::array<float, 2> inputPeak, outputPeak;
};

Readings read (const Processor& p)
{
    Readings r { {}, p.currentCoefficients(), p.minimumGain, p.inputPeak, p.outputPeak };
    for (std::size_t i = 0; i < veldra::parameterCount; ++i)
        r.raw[i] = p.raw (static_cast<Parameter> (i));
    return r;
}

bool sameReadings (const Readings& a, const Readings& b)
{
    return a.raw == b.raw && sameCoefficients (a.coefficients, b.coefficients) && sameBits (a.minimumGain, b.minimumGain)
        && sameBits (a.inputPeak, b.inputPeak) && sameBits (a.outputPeak, b.outputPeak);
}

/** Whether two prepared engines give the same output for the same next block, which shows what
    reading cannot: the envelopes, the resampler histories, the dither and whether coefficients
    are due. The second is a copy that this spends. */
bool sameOutput (const Processor& a, Processor b, const Preparation& preparation)
{
    const std::size_t frames = std::min<std::size_t> (preparation.maxFrames, 64);
    std::vector<float> probe (frames * preparation.channels);
    for (std::size_t i = 0; i < probe.size(); ++i)
        probe[i] = 1.7f * std::sin (0.3f * (float) i);
    auto probeA = probe, probeB = probe;
    Processor copyA = a;
    copyA.process (probeA.data(), frames);
    b.process (probeB.data(), frames);
    return sameBits (probeA, probeB) && sameBits (copyA.minimumGain, b.minimumGain) && sameBits (copyA.outputPeak, b.outputPeak);
}

// An engine prepared for a million frames is tens of megabytes: copies of it for the output check
// would take nearly all of the fuzzer's time. Past this capacity a failed call is checked by
// what it reads.
constexpr std::size_t largestCopiedCapacity = 4096;

/** The frame count of a block: just past the capacity, the capacity itself or a short block.
    A block that runs is kept short: after the largest preparation a block of a million frames
    takes a checked build a second, and the fuzzer would do little else. */
std::size_t frameCount (Program& program, const std::optional<Preparation>& preparation)
{
    const std::size_t capacity = preparation ? preparation->maxFrames : 64;
    switch (program.take<std::uint8_t>() % 4)
    {
        case 0:  return capacity + 1;
        case 1:  return std::min<std::size_t> (capacity, 4096);
        default: return program.take<std::uint16_t>() % 2049;
    }
}

/** Runs one operation against its expected outcome; returns false when the program is over. */
bool step (Program& program, Processor& engine, std::optional<Preparation>& preparation)
{
    const auto operation = program.take<std::uint8_t>() % 9;
    const auto checkedCall = [&] (const Expected& expected, const char* name, auto&& call, auto&& unchangedToo)
    {
        // Only a call that must fail needs something to compare with.
        std::optional<Readings> readings;
        std::optional<Processor> before;
        if (expected.type != nullptr)
        {
            readings = read (engine);
            if (preparation && preparation->maxFrames <= largestCopiedCapacity)
                before = engine;
        }
        try
        {
            call();
        }
        catch (const std::exception& e)
        {
            require (expected.type != nullptr, std::string (name) + " threw unexpectedly: " + e.what());
            require (typeid (e) == *expected.type && std::string (e.what()) == expected.message,
                     std::string (name) + " threw " + typeid (e).name() + " \"" + e.what() + "\", not \"" + expected.message + "\"");
            require (sameReadings (read (engine), *readings) && (! before || sameOutput (engine, std::move (*before), *preparation))
                         && unchangedToo(),
                     std::string (name) + " changed the engine before it threw");
            return;
        }
        require (expected.type == nullptr, std::string (name) + " did not throw \"" + expected.message + "\"");
    };
    const auto nothingElse = [] { return true; };

    switch (operation)
    {
        case 0:
        {
            const double rate = program.pick ({ 44100.0, 48000.0, 8000.0, 384000.0, 7999.999, 384000.001, 96000.0,
                                                22050.0, 0.0, -48000.0, nan, infinity, -infinity, 11025.5 });
            const auto channelChoice = program.take<std::uint8_t>();
            const unsigned channels = channelChoice < 252 ? channelChoice % 4 : program.take<std::uint32_t>();
            const auto framesChoice = program.take<std::uint8_t>();
            const std::size_t maxFrames = framesChoice == 0 ? 0
                                        : framesChoice == 1 ? 1048576
                                        : framesChoice == 2 ? 1048577
                                        : framesChoice == 3 ? std::numeric_limits<std::size_t>::max()
                                        : 1 + program.take<std::uint16_t>() % 4096;

            Expected expected;
            if (channels != 1 && channels != 2)
                expected = { &typeid (std::invalid_argument), "channels" };
            else if (maxFrames == 0 || maxFrames > 1048576)
                expected = { &typeid (std::invalid_argument), "maximum frames" };
            else if (! (rate >= 8000.0 && rate <= 384000.0))
                expected = { &typeid (std::invalid_argument), "supported reconstruction rates: 8000..384000 Hz" };

            checkedCall (expected, "prepare", [&] { engine.prepare (rate, channels, maxFrames); }, nothingElse);
            if (expected.type == nullptr)
                preparation = Preparation { channels, maxFrames };
            break;
        }
        case 1:
        case 2:
        {
            const auto parameter = program.parameter();
            const bool normalised = operation == 2;
            const int value = normalised ? 0 : program.take<std::int32_t>();
            const double position = normalised ? program.pick ({ 0.0, 1.0, 0.5, -0.25, 1.5, nan, infinity, -infinity, 1e-310, 0.999999 })
                                               : 0.0;
            const bool validId = static_cast<std::uint64_t> (parameter) < veldra::parameterCount;

            Expected expected;
            if (normalised && ! std::isfinite (position))
                expected = { &typeid (std::invalid_argument), "nonfinite normalized value" };
            else if (! validId)
                expected = { &typeid (std::out_of_range), "parameter ID" };

            checkedCall (expected, normalised ? "setNormalized" : "setRaw",
                         [&] { normalised ? engine.setNormalized (parameter, position) : engine.setRaw (parameter, value); }, nothingElse);
            if (expected.type == nullptr)
            {
                const auto& info = veldra::parameterInfo()[static_cast<std::size_t> (parameter)];
                const int stored = engine.raw (parameter);
                require (stored >= info.minimum && stored <= info.maximum, "a stored value lies in its range");
            }
            break;
        }
        case 3:
        {
            const auto parameter = program.parameter();
            Expected expected;
            if (static_cast<std::uint64_t> (parameter) >= veldra::parameterCount)
                expected = { &typeid (std::out_of_range), "parameter ID" };
            checkedCall (expected, "raw", [&] { static_cast<void> (engine.raw (parameter)); }, nothingElse);
            break;
        }
        case 4:
        case 5:
        {
            const bool pcm = operation == 5;
            const std::size_t frames = frameCount (program, preparation);
            const bool null = program.take<std::uint8_t>() == 0xff;
            const unsigned channels = preparation ? preparation->channels : 1;
            std::vector<float> audio (frames * channels);
            std::vector<std::int16_t> samples (frames * channels);

            for (std::size_t i = 0; i < audio.size() && ! program.done(); ++i)
            {
                samples[i] = program.take<std::int16_t>();
                audio[i] = (float) samples[i] / 8192.0f;  // up to 4, well past any ceiling
            }
            // One sample may be bad: an infinity or a NaN somewhere in the block.
            const auto poison = program.take<std::uint16_t>();
            if (! pcm && poison >= 0xc000 && ! audio.empty())
                audio[poison % audio.size()] = (poison & 1) != 0 ? (float) nan : (poison & 2) != 0 ? (float) -infinity : (float) infinity;

            bool finiteInput = true;
            for (float sample : audio)
                finiteInput = finiteInput && std::isfinite (sample);

            Expected expected;
            if (! preparation)
                expected = { &typeid (std::logic_error), "prepare must be called" };
            else if (frames == 0)
                expected = {};
            else if (null)
                expected = { &typeid (std::invalid_argument), "null audio" };
            else if (frames > preparation->maxFrames)
                expected = { &typeid (std::length_error), pcm ? "PCM block exceeds prepared capacity" : "audio block exceeds prepared capacity" };
            else if (! pcm && ! finiteInput)
                expected = { &typeid (std::invalid_argument), "finite audio required" };

            const auto audioCopy = audio;
            const auto samplesCopy = samples;
            checkedCall (expected, pcm ? "processPcm16" : "process",
                         [&] { pcm ? engine.processPcm16 (null ? nullptr : samples.data(), frames)
                                   : engine.process (null ? nullptr : audio.data(), frames); },
                         [&] { return sameBits (audio, audioCopy) && sameBits (samples, samplesCopy); });
            if (expected.type == nullptr)
                for (float sample : audio)
                    require (std::isfinite (sample), "process gives finite samples");
            break;
        }
        case 6:  engine.reset(); break;
        case 7:  engine.resetMeters(); break;
        default: engine.updateCoefficients(); break;
    }

    require (isFinite (engine.currentCoefficients()), "the coefficients are finite");
    require (metersFinite (engine), "the meters are finite");
    return ! program.done();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    Program program (data, size);
    Processor engine;
    std::optional<Preparation> preparation;

    while (step (program, engine, preparation))
    {
    }
    return 0;
}
