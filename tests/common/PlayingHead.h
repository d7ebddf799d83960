#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A playing host transport whose position moves on at every block that asks for it, as the
    audio thread does. */
class PlayingHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (124.0);
        info.setPpqPosition (ppq);
        ppq += 0.37;
        return info;
    }

private:
    mutable double ppq = 3.25;
};
