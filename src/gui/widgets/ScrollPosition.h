#pragma once

// Where a scrolling page's vertical bar goes when a control on it gets the
// focus, so that the control is seen. All values in the page's own units.
struct ScrollRequest {
    int controlTop = 0; // the control's top edge on the panel
    int controlHeight = 0;
    int position = 0;     // the bar's current value
    int maximum = 0;      // the bar's maximum
    int windowHeight = 0; // the window's client area, tab strip included
    int tabStripHeight = 0;
};

// A control below the visible part is brought to the middle, one above it to
// near the top; a visible one leaves the page where it is.
int scrollPositionFor(const ScrollRequest& r);
