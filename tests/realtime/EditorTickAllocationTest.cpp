#include <gtest/gtest.h>

#include "HeapCounter.h"
#include "tests/editor/MusicLikeMotion.h"
#include "tests/editor/ShownEditor.h"

// The editor's 60 Hz step runs on the message thread, but it runs forever: it takes its figures
// and repaints without touching the heap.
TEST (TimerAllocation, ASteadyTickAllocatesNothing)
{
    for (const int edition : { -1, 4 })
    {
        SCOPED_TRACE (edition);
        ShownEditor shown (edition);
        shown.runEverySection();

        MusicLikeMotion music (shown.motion(), shown.rig.processor.limiterReduction);
        int repaints = 0;
        const auto frames = [&] (int count)
        {
            for (int i = 0; i < count; ++i)
            {
                music.publishFrame();
                repaints += (int) shown.tick().size();
            }
        };

        frames (60);
        // 25 seconds: clips, flickers and the card's first flip all happen while counting.
        EXPECT_EQ (heapCallsDuring ([&] { frames (60 * 25); }), 0);
        EXPECT_GT (repaints, 60 * 25);
    }
}
