#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** A desktop window that draws nothing and keeps, in order, every rectangle its content
    invalidates.

    Component::repaint, on the editor or on any of its controls, climbs to the top-level
    component and ends in that component's peer as ComponentPeer::repaint, in window pixels. This
    window makes that peer itself, so the log holds exactly what an operating-system window would
    be asked to redraw, unmerged. The content sits at the window's origin, so window pixels are
    the content's pixels. Minimising the window hides the content: isShowing() turns false.

    It has no native window of its own. Given one, its peer reports it as its own, as the peer of
    a plug-in's view embedded in a host's window has one, and draws nothing into it either; what
    the window system says of that window then says whether the content can be seen.
*/
class RepaintRecorder : public juce::Component
{
public:
    explicit RepaintRecorder (juce::Component& content, void* nativeWindow = nullptr)
    {
        repainted.reserve (4096);
        setSize (content.getWidth(), content.getHeight());
        addAndMakeVisible (content);
        addToDesktop (0, nativeWindow);
        setVisible (true);
        repainted.clear();
    }

    ~RepaintRecorder() override
    {
        removeAllChildren();
        removeFromDesktop();
    }

    void setMinimised (bool minimised)
    {
        getPeer()->setMinimised (minimised);
    }

    /** Every invalidated rectangle since the last clear, in the order the repaints were asked. */
    std::vector<juce::Rectangle<int>> repainted;

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindow) override
    {
        return new Peer (*this, styleFlags, nativeWindow, repainted);
    }

private:
    class Peer final : public juce::ComponentPeer
    {
    public:
        Peer (juce::Component& window, int flags, void* nativeWindow, std::vector<juce::Rectangle<int>>& log)
            : juce::ComponentPeer (window, flags), native (nativeWindow), repaintLog (log)
        {
        }

        // Within the capacity reserved by the window, recording allocates nothing.
        void repaint (const juce::Rectangle<int>& area) override { repaintLog.push_back (area); }

        void setMinimised (bool shouldBeMinimised) override { minimised = shouldBeMinimised; }
        bool isMinimised() const override { return minimised; }

        void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
        juce::Rectangle<int> getBounds() const override { return bounds; }
        juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
        juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
        using juce::ComponentPeer::localToGlobal;
        using juce::ComponentPeer::globalToLocal;
        bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }

        void* getNativeHandle() const override { return native; }
        void setVisible (bool) override {}
        void setTitle (const juce::String&) override {}
        void setFullScreen (bool) override {}
        bool isFullScreen() const override { return false; }
        void setIcon (const juce::Image&) override {}
        OptionalBorderSize getFrameSizeIfPresent() const override { return OptionalBorderSize { {} }; }
        juce::BorderSize<int> getFrameSize() const override { return {}; }
        bool setAlwaysOnTop (bool) override { return false; }
        void toFront (bool) override {}
        void toBehind (juce::ComponentPeer*) override {}
        bool isFocused() const override { return false; }
        void grabFocus() override {}
        void performAnyPendingRepaintsNow() override {}
        void setAlpha (float) override {}
        juce::StringArray getAvailableRenderingEngines() override { return {}; }

    private:
        void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

        void* const native;
        std::vector<juce::Rectangle<int>>& repaintLog;
        juce::Rectangle<int> bounds;
        bool minimised = false;
    };
};
