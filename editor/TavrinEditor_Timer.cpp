#include "editor/TavrinEditor.h"

#include "editor/NativeWindowSystem.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
constexpr auto twoPi = juce::MathConstants<float>::twoPi;

// Values whose distance to the target falls under this land on it, so settled values stop
// repainting.
constexpr float snapDistance = 0.002f;

// The card cycle's length; the clock runs in double, but its period is this float.
constexpr float cardPeriod = 24.78f;

/** One easing step toward a target with separate coefficients for rising and falling. Reports
    whether the value moved, which it did whenever it was not already at its target: even a step
    too small to change it must still repaint what shows it. */
bool approach (float& value, float target, float rising, float falling) noexcept
{
    if (value == target)
        return false;

    value += (target - value) * (value < target ? rising : falling);

    if (std::abs (target - value) < snapDistance)
        value = target;

    return true;
}

bool approach (float& value, float target, float coefficient) noexcept
{
    return approach (value, target, coefficient, coefficient);
}

/** The share of the way to a target that a one-pole follower with time constant tau covers in dt. */
float easing (float dt, float tau) noexcept
{
    return 1.0f - std::exp (dt / -tau);
}

/** The card shows a flip between 20 and 20.64 s and again from 24.14 s to the cycle's end. */
bool cardIsTurning (float clock) noexcept
{
    const float f = clock - 20.0f;
    return (f >= 0.0f && f < 0.64f) || f >= 4.14f;
}

bool cardRestsOnBack (float clock) noexcept
{
    return clock >= 20.64f;
}
} // namespace

void TavrinEditor::timerCallback()
{
    tick (juce::Time::getMillisecondCounterHiRes());
}

void TavrinEditor::tick (double now)
{
    auto& motion = *motionSource;
    const bool fullChain = editionIndex < 0;

    const double elapsed = now - lastTick;
    lastTick = now;

    // The processor measures only while someone can see the result. A window hidden by the host
    // (unmapped around the editor's own) counts as not showing.
    const bool showing = isOnScreen (*this);
    motion.active.store (showing, relaxed);

    // Hosts that only hide a closed window keep its editor for the whole session: hidden, it only
    // looks now and then for being shown again, and the first step after that is clamped anyway.
    if (const int rate = showing ? animationRate : hiddenLookRate; getTimerInterval() != 1000 / rate)
        startTimerHz (rate);

    if (! showing)
        return;

    // A stalled message thread or a long hidden spell must not make anything jump.
    const auto dt = static_cast<float> (juce::jlimit (0.0, 0.05, 0.001 * elapsed));
    const float c35 = easing (dt, 0.035f);
    const float c45 = easing (dt, 0.045f);
    const float c75 = easing (dt, 0.075f);

    // Intake. The counter is read first, with acquire, so the figures are at least as new as it.
    const std::int32_t sequence = motion.sequence.load (std::memory_order_acquire);
    const bool published = sequence != lastSequence;
    bool phaseTaken = false;

    if (published)
    {
        lastSequence = sequence;
        lastPublishTime = now;

        // A host that isn't playing publishes a negative phase; the beat then runs on its own.
        const float publishedPhase = motion.beatPhase.load (relaxed);
        if (publishedPhase >= 0.0f)
        {
            localBeatPhase = publishedPhase;
            phaseTaken = true;
        }

        // Only the oscilloscope editions pay for the copy.
        if (fullChain || editionIndex == 3)
        {
            const std::uint32_t written = motion.scopeWrite.load (relaxed);
            const std::uint32_t size = TavrinMotion::scopeSize;

            for (std::uint32_t i = 0; i < size; ++i)
                scopeHistory[i] = (written < size && i < size - written)
                                      ? 0.0f
                                      : motion.scope[(written + i) % size].load (relaxed);
        }
    }

    // A processor that stopped publishing counts as silence, not as a frozen picture.
    const bool fresh = now - lastPublishTime < 125.0;
    const float level = fresh ? motion.level.load (relaxed) : 0.0f;
    const float lowBand = fresh ? motion.low.load (relaxed) : 0.0f;
    const float midBand = fresh ? motion.mid.load (relaxed) : 0.0f;
    const float highBand = fresh ? motion.high.load (relaxed) : 0.0f;

    // Level light.
    const float glowTarget = std::min (1.0f, 1.75f * std::sqrt (std::max (0.0f, level - 0.0006f)));
    transient = std::max (std::exp (dt / -0.11f) * transient, std::max (0.0f, glowTarget - glow));
    const bool glowMoved = approach (glow, glowTarget, c45, c75);

    approach (sheenDrive, juce::jlimit (0.0f, 1.0f, 8.0f * (highBand - 0.0015f)), c35, c75);

    if (fullChain)
    {
        const auto brandPlate = at (brandPlateRect);

        // The plate flashes on mid-band accents that rise clearly above the recent mids.
        const bool midAccent = midBand > 0.025f && midBand > 0.85f * lowBand && midBand > 1.15f * highBand;
        const float flashTarget = midAccent ? juce::jlimit (0.0f, 1.0f, 10.0f * (midBand - 1.55f * midFollower)) : 0.0f;

        if (midFollower != midBand)
        {
            midFollower += (midBand - midFollower) * easing (dt, 0.13f);
            if (std::abs (midBand - midFollower) < snapDistance)
                midFollower = midBand;
        }

        if (approach (brandFlash, flashTarget, c35, c75))
            repaint (brandPlate);

        // An occasional short flicker, first a few seconds after opening, then at irregular intervals.
        if (flickerNext <= 0.0)
            flickerNext = now + 3300.0 + 2300.0 * flickerRandom.nextDouble();

        if (now >= flickerNext)
        {
            flickerUntil = now + 110.0;
            flickerNext = now + 6500.0 + 9000.0 * flickerRandom.nextDouble();
        }

        const bool flickering = now < flickerUntil;
        if (approach (brandFlicker, flickering ? 1.0f : 0.0f, flickering ? c35 : c75))
            repaint (brandPlate);

        // A card at rest is not repainted, unless the clock jumped over a flip (a stalled or hidden
        // spell): then the card must still land on its other side.
        const float oldClock = cardClock;
        if (cardStart <= 0.0)
            cardStart = now;
        cardClock = static_cast<float> (std::fmod ((now - cardStart) * 0.001, static_cast<double> (cardPeriod)));

        if (cardIsTurning (oldClock) || cardIsTurning (cardClock)
            || cardRestsOnBack (oldClock) != cardRestsOnBack (cardClock))
            repaint (at (cardAreaRect));

        // The exchange keeps a clip that the audio thread sets meanwhile.
        if (motion.clip.exchange (false, relaxed))
            clipUntil = now + 180.0;

        const bool clipLit = now < clipUntil;
        if (approach (clipGlow, clipLit ? 1.0f : 0.0f, clipLit ? c35 : c75))
            repaint (at (clipLedRect));
    }

    // The beat: the host's phase when it plays, otherwise free-running at the last tempo.
    const float tempo = motion.tempo.load (relaxed);
    const float rate = tempo > 0.0f ? juce::jlimit (0.25f, 5.0f, tempo / 60.0f) : 0.9f;

    if (! phaseTaken)
        localBeatPhase = std::fmod (localBeatPhase + dt * rate, 1.0f);

    const float beat = 0.5f + 0.5f * std::cos (twoPi * localBeatPhase);
    const float beatSquared = beat * beat;
    const bool beatGlowMoved = approach (beatGlow, (0.86f * beatSquared + 0.14f) * glow, c45);
    const bool bodyPulseMoved = approach (bodyPulse, (0.72f * beatSquared + 0.28f) * juce::jlimit (0.0f, 1.0f, 5.5f * (lowBand - 0.002f)), c45);
    approach (densityFlash, glow * std::exp (-8.0f * localBeatPhase), c35);

    if (fullChain)
    {
        if (approach (limiterSwitch.onAmount, limiterSwitch.getToggleState() ? 1.0f : 0.0f, c75))
        {
            metalLook.activeAmount = limiterSwitch.onAmount;
            repaint (limiterPanelBounds);
        }

        if (approach (limiterSwitch.pressFlash, limiterSwitch.isDown() ? 1.0f : 0.0f, c35))
            limiterSwitch.repaint();

        for (auto* fader : { &thresholdFader, &releaseFader })
            if (approach (fader->shownValue, static_cast<float> (fader->getValue()), c35))
                fader->repaint();
    }

    const size_t firstDial = fullChain ? 0 : static_cast<size_t> (editionIndex) + 2;
    const size_t endDial = fullChain ? dials.size() : firstDial + 1;

    for (size_t i = firstDial; i < endDial; ++i)
    {
        auto& dial = dials[i];
        const bool flashMoved = approach (dial.pressFlash, dial.pressedWithLeft ? 1.0f : 0.0f, c35);
        const auto proportion = static_cast<float> (dial.valueToProportionOfLength (dial.getValue()));
        const bool pointerMoved = approach (dial.shownProportion, proportion, c35);

        if (i >= 2)
        {
            const size_t k = i - 2;
            const bool enableMoved = approach (dial.enabledAmount, dial.enableParameter->getValue(), c75);
            const bool valueMoved = approach (dial.shownValue, static_cast<float> (dial.getValue()), c45);

            // Switching dims the whole panel; a new amount changes only the scene.
            if (enableMoved)
                repaint (at (panelRect (static_cast<int> (k))));
            else if (valueMoved)
                repaint (sceneBounds[k]);
        }

        if (flashMoved || pointerMoved)
            dial.repaint();
    }

    // Scenes, each by its own section's dial. A single edition never configures the other dials,
    // whose scenes lie on empty rectangles, so only its own scene shows any of this.
    const auto& body = dials[2];
    const auto& tape = dials[3];
    const auto& sheen = dials[4];
    const auto& attack = dials[5];
    const auto& density = dials[6];
    const auto isOn = [] (const Dial& dial) { return dial.enabledAmount > 0.001f; };

    if (bodyPulseMoved && isOn (body))
        repaint (sceneBounds[0]);

    if (isOn (attack) && (glowMoved || (published && glow > 0.003f)))
        repaint (sceneBounds[3]);

    if (isOn (sheen) && sheen.shownValue > 0.001f)
    {
        sunFrame = std::fmod (sunFrame + dt * (2.5f + 2.0f * sheen.shownValue + 2.0f * sheenDrive), 32.0f);
        sunTurn = std::fmod (sunTurn + dt * (0.005f + 0.017f * sheen.shownValue), twoPi);
        spotPhase = std::fmod (spotPhase + 0.22f * dt, twoPi);
        repaint (sceneBounds[2]);
    }

    if (isOn (density) && density.shownValue > 0.001f)
    {
        densitySpin += dt * (0.24f + 1.15f * glow + 0.55f * densityFlash);
        repaint (sceneBounds[4]);
    }

    approach (reelSpeed, (3.0f * rate + 3.5f) * tape.shownValue * tape.enabledAmount * glow, c75);
    if (isOn (tape) && (beatGlowMoved || glowMoved || reelSpeed > 0.001f))
    {
        reelAngle = std::fmod (reelAngle + reelSpeed * dt, twoPi);
        repaint (sceneBounds[1]);
    }

    // The meter skips steps too small to see instead of accumulating them, so it rests slightly
    // off a steady figure rather than repainting forever.
    if (fullChain)
    {
        const float reduction = reductionSource->load (relaxed);
        const float tau = reduction > meterLevel ? 0.019f : 0.105f;
        const float next = meterLevel + (reduction - meterLevel) * easing (dt, tau);

        if (std::abs (next - meterLevel) > 0.003f)
        {
            meterLevel = next;
            repaint (meterBounds);
        }
    }
}
