// The build screen's drag hint, which the parts ask for when a choice is
// drawn: shown while the chosen entry has a picture.
#pragma once

class ITutorialHint {
public:
    virtual ~ITutorialHint() = default;
    virtual void ShowTutorialHint(bool shown) = 0;
};
