#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "MusicLoop.h"

/** Plays the music loop through a processor in real time on a thread of its own, as a host's
    audio thread does while its transport runs: stereo blocks at the loop's rate, each followed by
    a wait for the next block's time, and a transport that plays from the start at the loop's
    tempo. The processor must be prepared for the block size at the loop's rate; the feeder is its
    play head until it stops.

    The audio is the loop's first two bars, synthesised once per process and played over and over:
    a copy per sample, so that what the feeder itself costs stays small and steady beside the
    processor it feeds (the CPU benchmarks measure the whole process). */
class MusicFeeder
{
public:
    MusicFeeder (juce::AudioProcessor& processorToFeed, int samplesPerBlock)
        : processor (processorToFeed), blockSize (samplesPerBlock)
    {
        processor.setPlayHead (&transport);
        thread = std::thread ([this] { run(); });
    }

    ~MusicFeeder()
    {
        running = false;
        thread.join();
        processor.setPlayHead (nullptr);
    }

    int blocksProcessed() const { return blocks.load(); }

private:
    class Transport : public juce::AudioPlayHead
    {
    public:
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (musicLoop::tempo);
            info.setTimeInSamples (samples.load());
            info.setPpqPosition ((double) samples.load() / musicLoop::sampleRate * musicLoop::tempo / 60.0);
            return info;
        }

        std::atomic<juce::int64> samples { 0 };
    };

    void run()
    {
        const auto& bars = twoBars();
        const auto length = (juce::int64) bars[0].size();
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const auto blockTime = std::chrono::duration_cast<std::chrono::steady_clock::duration> (
            std::chrono::duration<double> (blockSize / musicLoop::sampleRate));
        auto next = std::chrono::steady_clock::now();

        while (running)
        {
            const auto start = transport.samples.load();
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, bars[(size_t) channel][(size_t) ((start + i) % length)]);

            processor.processBlock (buffer, midi);
            transport.samples += blockSize;
            ++blocks;

            next += blockTime;
            std::this_thread::sleep_until (next);
        }
    }

    /** Both channels of the loop's first eight beats. */
    static const std::array<std::vector<float>, 2>& twoBars()
    {
        static const auto bars = []
        {
            const auto length = (size_t) std::lround (8.0 * 60.0 / musicLoop::tempo * musicLoop::sampleRate);
            std::array<std::vector<float>, 2> channels;
            for (int channel = 0; channel < 2; ++channel)
                for (size_t n = 0; n < length; ++n)
                    channels[(size_t) channel].push_back (musicLoop::sample ((std::int64_t) n, channel));
            return channels;
        }();
        return bars;
    }

    juce::AudioProcessor& processor;
    const int blockSize;
    Transport transport;
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread thread;
};
