#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/Processor.h"
#include "plugin/LatencyDelay.h"
#include "plugin/SectionFilter.h"
#include "plugin/TavrinMotion.h"
#include "plugin/TavrinSections.h"

/** The plug-in's audio processor: input gain, five character sections at four times the host
    rate and output gain. The edition is fixed at construction: a negative index is the full
    chain, 0 to 4 the single-section edition of that row of tavrinSections.
*/
class Corvelle : public juce::AudioProcessor
{
public:
    /** IDs of the seven value parameters by slot: 0 input gain (dB), 1 to 5 the section amounts
        in processing order (Body, Duzedoz, Tape, Sheen, Attack), 6 output gain (dB). */
    static const char* const ids[7];

    /** Builds the processor of an edition; the index is kept for the processor's life. */
    explicit Corvelle (int editionIndex);
    /** Destroys the members; nothing else. */
    ~Corvelle() override;

    /** The parameters of an edition in host order; the constructor hands them to `parameters`. */
    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout (int editionIndex);

    /** The edition's display name. Any thread. */
    const juce::String getName() const override;

    /** Designs every filter for the rate, builds the 4x oversampler for the block size (at least 1),
        reports its latency and restarts the smoothers without a ramp. Host set-up thread. */
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    /** Drops the oversampler; until the next preparation audio passes through unchanged. */
    void releaseResources() override;
    /** Processes the block in place in chunks of at most the prepared block size. Audio thread;
        allocates nothing and takes no lock. MIDI is ignored. */
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;  // the double-precision form keeps the framework's behaviour
    /** While the host bypasses the plug-in: the input delayed by exactly the reported latency, so
        that the host's latency compensation keeps the dry signal in time. Audio thread; allocates
        nothing and takes no lock. The chain, its state and the motion record stay untouched. */
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;  // likewise the double-precision form

    /** Always 0 s: the chain rings out within the reported latency. */
    double getTailLengthSeconds() const override { return 0.0; }
    /** Always false. */
    bool acceptsMidi() const override { return false; }
    /** Always false. */
    bool producesMidi() const override { return false; }
    /** A new editor on this processor; the caller owns it. Message thread. */
    juce::AudioProcessorEditor* createEditor() override;
    /** Always true. */
    bool hasEditor() const override { return true; }

    /** Always 1: the single program "Default". */
    int getNumPrograms() override { return 1; }
    /** Always 0. */
    int getCurrentProgram() override { return 0; }
    /** Index 0 returns every parameter to its default, notifying the host of each one that moves;
        other indices do nothing. */
    void setCurrentProgram (int index) override;
    /** "Default" for index 0, empty otherwise. */
    const juce::String getProgramName (int index) override;
    /** Programs cannot be renamed; does nothing. */
    void changeProgramName (int, const juce::String&) override {}

    /** The parameter tree as binary-wrapped XML. Any thread. */
    void getStateInformation (juce::MemoryBlock& destData) override;
    /** Restores a state saved by this edition (root tag compared ignoring case); anything else is ignored. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** True only for mono in and out or stereo in and out. */
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

private:
    /** Per-channel state of the sections; zeroed at every preparation. */
    struct SectionState
    {
        float bodyLow;     ///< Body's 135 Hz one-pole of its input
        float attackFast;  ///< Attack's 1.2 ms envelope of its input magnitude
        float attackSlow;  ///< Attack's 35 ms envelope of its input magnitude
        float inputEnv;    ///< 15 ms envelope of the gained chain input's magnitude
        float densityLow;  ///< Duzedoz's 4.1 kHz one-pole of its input
    };

    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    static juce::Identifier stateIdentifier (int editionIndex);
    /** The smoother target of a slot: a section's amount while its switch is on, else 0. Preparation
        counts a NaN switch as off, the per-chunk targets count it as on. */
    float smoothingTarget (int slot, bool nanSwitchIsOn) const noexcept;
    void processChain (juce::AudioBuffer<float>& buffer);
    void processOversampled (juce::dsp::AudioBlock<float>& block) noexcept;
    void processPerSample (juce::dsp::AudioBlock<float>& block) noexcept;
    void processSteady (juce::dsp::AudioBlock<float>& block) noexcept;
    void publishMotion (const juce::AudioBuffer<float>& buffer);
    void prepareLimiter (double sampleRate, int numChannels);
    bool setUpLimiter();
    void runLimiter (juce::dsp::AudioBlock<float>& piece);

    const int editionIndex;

public:
    /** The edition's parameters; the editor attaches its controls to them. */
    juce::AudioProcessorValueTreeState parameters;

private:
    std::array<const std::atomic<float>*, 7> values {};   // raw values by slot; null where the edition lacks one
    std::array<const std::atomic<float>*, 5> enabled {};  // raw enable switches by slot minus 1
    std::array<Smoother, 7> smoothers;                    // by slot, one step per oversampled sample
    std::array<SectionState, 2> sectionState {};
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampling;  // empty while unprepared

public:
    /** Gain reduction of the last chunk, 0 to 1; 0 while no limiter runs. Written by the audio
        thread, read by the editor with relaxed loads. */
    std::atomic<float> limiterReduction { 0.0f };
    /** Figures of the incoming audio, published for the editor while its `active` flag is set. */
    TavrinMotion motion;

private:
    std::array<std::array<SectionFilter, 5>, 2> motionFilters;  // per channel: high-pass pair, low-pass pair, mid band-pass
    std::uint32_t scopeCounter = 0;                      // scope samples written since construction
    std::int32_t scopePhase = 0;                         // offset of the next scope sample in the next chunk
    std::int32_t scopeStep = 1;                          // host samples per scope sample
    veldra::Processor engine;                            // the limiter; the full chain alone prepares and runs it
    std::vector<float> interleaved;                      // the limiter's frames, channels within a frame
    std::uint32_t limiterChannels = 0;                   // channel count the engine was prepared for
    bool limiterWasOn = false;                           // the limiter switch at the previous chunk
    bool limiterPrepared = false;                        // false while the engine refuses the host's set-up
    int maxBlock = 1;                                    // longest chunk the oversampler was prepared for
    std::array<SectionFilter, 2> bodyBand;               // Body's 410 Hz band-pass, at 4x
    std::array<SectionFilter, 2> sheenHigh;              // Sheen's 5.2 kHz high-pass, at 4x
    std::array<SectionFilter, 2> sheenBand;              // Sheen's 3.3 kHz band-pass, at 4x
    float kBodyLow = 0.0f;                               // Body's 135 Hz one-pole, at 4x
    float kFast = 0.0f;                                  // Attack's 1.2 ms envelope, at 4x
    float kSlow = 0.0f;                                  // Attack's 35 ms envelope, at 4x
    float kInput = 0.0f;                                 // the input envelope's 15 ms, at 4x
    float kDensityLow = 0.0f;                            // Duzedoz's 4.1 kHz one-pole, at 4x
    LatencyDelay bypassDelay;                            // the dry signal, fed by every block, played while bypassed
    bool steadyPieces = true;                            // false only in tests that hold the per-sample path as reference

    // The tests read the smoothers and the section state, which no public figure shows.
    friend struct CorvelleTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Corvelle)
};
