#include "plugin/Corvelle.h"

#include <algorithm>
#include <cmath>

Corvelle::Corvelle (int edition)
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      editionIndex (edition),
      parameters (*this, nullptr, stateIdentifier (edition), makeLayout (edition))
{
    if (editionIndex < 0)
    {
        for (int slot = 0; slot < 7; ++slot)
            values[(size_t) slot] = parameters.getRawParameterValue (ids[slot]);

        for (const auto& section : tavrinSections)
            enabled[section.slot - 1] = parameters.getRawParameterValue (section.enableId);
    }
    else
    {
        const auto& section = tavrinSections[editionIndex];
        values[section.slot] = parameters.getRawParameterValue (section.amountId);
        enabled[section.slot - 1] = parameters.getRawParameterValue (section.enableId);
    }
}

Corvelle::~Corvelle() = default;

float Corvelle::smoothingTarget (int slot, bool nanSwitchIsOn) const noexcept
{
    const auto* value = values[(size_t) slot];

    if (value == nullptr)
        return 0.0f;

    if (slot == 0 || slot == 6)
        return value->load();

    // A switch counts as on from 0.5 up; the two rules differ only for a NaN switch value.
    const float switchValue = enabled[(size_t) slot - 1]->load();
    const bool on = nanSwitchIsOn ? ! (switchValue < 0.5f) : switchValue >= 0.5f;
    return on ? value->load() : 0.0f;
}

void Corvelle::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    maxBlock = maximumExpectedSamplesPerBlock < 2 ? 1 : maximumExpectedSamplesPerBlock;

    // The scope runs at roughly 10 kHz whatever the host rate.
    scopeStep = std::max (juce::roundToInt (sampleRate / 10000.0), 1);
    scopePhase = 0;

    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    // Two second-order sections in series make each fourth-order Butterworth band edge.
    const auto highCorner = (float) std::min (0.4 * sampleRate, 4000.0);
    for (auto& filters : motionFilters)
    {
        filters[0].coefficients = Coefficients::makeHighPass (sampleRate, highCorner, 0.5411961f);
        filters[1].coefficients = Coefficients::makeHighPass (sampleRate, highCorner, 1.306563f);
        filters[2].coefficients = Coefficients::makeLowPass (sampleRate, 180.0f, 0.5411961f);
        filters[3].coefficients = Coefficients::makeLowPass (sampleRate, 180.0f, 1.306563f);
        filters[4].coefficients = Coefficients::makeBandPass (sampleRate, 1700.0f, 1.1f);

        for (auto& filter : filters)
            filter.reset();
    }

    const auto numChannels = (size_t) getTotalNumOutputChannels();
    oversampling = std::make_unique<juce::dsp::Oversampling<float>> (
        numChannels, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampling->initProcessing ((size_t) maxBlock);
    oversampling->reset();
    setLatencySamples (juce::roundToInt (oversampling->getLatencyInSamples()));
    bypassDelay.prepare ((int) numChannels, getLatencySamples());

    sectionState = {};

    if (editionIndex < 0)
        prepareLimiter (sampleRate, (int) numChannels);

    const double fs4 = 4.0 * sampleRate;
    constexpr double twoPi = juce::MathConstants<double>::twoPi;

    // Each coefficient rounds its exponential to float before the subtraction.
    kBodyLow = 1.0f - (float) std::exp (-twoPi * 135.0 / fs4);
    for (auto& filter : bodyBand)
    {
        filter.coefficients = Coefficients::makeBandPass (fs4, 410.0f, 1.35f);
        filter.reset();
    }
    for (auto& filter : sheenHigh)
    {
        filter.coefficients = Coefficients::makeHighPass (fs4, 5200.0f);
        filter.reset();
    }
    for (auto& filter : sheenBand)
    {
        filter.coefficients = Coefficients::makeBandPass (fs4, 3300.0f, 0.85f);
        filter.reset();
    }
    kFast = 1.0f - (float) std::exp (-1.0 / (0.0012 * fs4));
    kSlow = 1.0f - (float) std::exp (-1.0 / (0.035 * fs4));
    kInput = 1.0f - (float) std::exp (-1.0 / (0.015 * fs4));
    kDensityLow = 1.0f - (float) std::exp (-twoPi * 4100.0 / fs4);

    // 25 ms ramps; a new preparation starts from the present settings without a ramp.
    const auto rampLength = (int) std::floor (0.025 * fs4);
    for (int slot = 0; slot < 7; ++slot)
    {
        auto& smoother = smoothers[(size_t) slot];
        smoother.reset (rampLength);
        smoother.setCurrentAndTargetValue (smoothingTarget (slot, false));
    }
}

void Corvelle::releaseResources()
{
    oversampling.reset();
    bypassDelay.release();
}

void Corvelle::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (oversampling == nullptr)
        return;

    // The dry signal follows every block, so a bypass that starts now carries on in time.
    bypassDelay.write (buffer);

    // The oversampler's buffers hold maxBlock samples; longer host blocks go through in chunks
    // that refer to the host's own memory.
    const int numSamples = buffer.getNumSamples();
    for (int start = 0; start < numSamples; start += maxBlock)
    {
        const int length = std::min (numSamples - start, maxBlock);
        juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        processChain (chunk);
    }
}
