#include <benchmark/benchmark.h>

#include "plugin/Corvelle.h"

// One stereo 512-sample host block at 48 kHz per iteration. Every case first copies the same
// noise into its work buffer, so the copy cancels out of the ratios to the bare oversampler.
namespace
{
constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;

juce::AudioBuffer<float> makeNoise()
{
    juce::Random random (17);
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (c, i, 0.8f * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

struct Setting
{
    const char* id;
    float normalisedValue;
};

// With an automated ID the parameter's value moves a little before every block, so a ramp always
// runs and the chain takes its per-sample path throughout, as under host automation. With the
// editor showing, every block also publishes its figures for the editor.
void runProcessor (benchmark::State& state, int editionIndex, std::initializer_list<Setting> settings,
                   const char* automatedId = nullptr, bool editorShowing = false)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    Corvelle processor (editionIndex);
    processor.motion.active = editorShowing;
    for (const auto& setting : settings)
        if (auto* parameter = processor.parameters.getParameter (setting.id))
            parameter->setValueNotifyingHost (setting.normalisedValue);
    processor.prepareToPlay (sampleRate, blockSize);

    const auto input = makeNoise();
    juce::AudioBuffer<float> work (2, blockSize);
    juce::MidiBuffer midi;
    std::atomic<float>* automated = automatedId != nullptr ? processor.parameters.getRawParameterValue (automatedId) : nullptr;
    bool nudged = false;

    for (auto _ : state)
    {
        if (automated != nullptr)
        {
            automated->store (nudged ? 1.0f : 0.999f);
            nudged = ! nudged;
        }

        work.makeCopyOf (input, true);
        processor.processBlock (work, midi);
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void DuzedozAtZero (benchmark::State& state) { runProcessor (state, 4, {}); }
void DuzedozAtOne (benchmark::State& state) { runProcessor (state, 4, { { "ignite", 1.0f } }); }
void DuzedozAtOneWhileRamping (benchmark::State& state) { runProcessor (state, 4, { { "ignite", 1.0f } }, "ignite"); }

void FullChainAllSectionsAtOne (benchmark::State& state)
{
    runProcessor (state, -1, { { "weight", 1.0f }, { "ignite", 1.0f }, { "heat", 1.0f }, { "air", 1.0f }, { "punch", 1.0f } });
}

void FullChainWhileRamping (benchmark::State& state)
{
    runProcessor (state, -1, { { "weight", 1.0f }, { "ignite", 1.0f }, { "heat", 1.0f }, { "air", 1.0f }, { "punch", 1.0f } }, "weight");
}

// The threshold's range is -30 to 0 dB, so -6 dB sits at 0.8.
void FullChainWithLimiter (benchmark::State& state)
{
    runProcessor (state, -1, { { "weight", 1.0f }, { "ignite", 1.0f }, { "heat", 1.0f }, { "air", 1.0f }, { "punch", 1.0f },
                               { "limiter_enabled", 1.0f }, { "limiter_threshold", 0.8f } });
}

void FullChainWithLimiterWhileShowing (benchmark::State& state)
{
    runProcessor (state, -1, { { "weight", 1.0f }, { "ignite", 1.0f }, { "heat", 1.0f }, { "air", 1.0f }, { "punch", 1.0f },
                               { "limiter_enabled", 1.0f }, { "limiter_threshold", 0.8f } },
                  nullptr, true);
}

// The floor: the oversampler alone, configured as the processor configures it.
void BareOversampler (benchmark::State& state)
{
    juce::dsp::Oversampling<float> oversampling (2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampling.initProcessing (blockSize);
    oversampling.reset();

    const auto input = makeNoise();
    juce::AudioBuffer<float> work (2, blockSize);

    for (auto _ : state)
    {
        work.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> block (work);
        oversampling.processSamplesUp (block);
        oversampling.processSamplesDown (block);
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
} // namespace

BENCHMARK (BareOversampler);
BENCHMARK (DuzedozAtZero);
BENCHMARK (DuzedozAtOne);
BENCHMARK (DuzedozAtOneWhileRamping);
BENCHMARK (FullChainAllSectionsAtOne);
BENCHMARK (FullChainWhileRamping);
BENCHMARK (FullChainWithLimiter);
BENCHMARK (FullChainWithLimiterWhileShowing);
