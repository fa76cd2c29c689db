#pragma once
// Where a dragged thumb or marker goes along one axis: with the fine key (Shift) held it moves
// a tenth of the mouse's way.  It keeps the lag it gathered when the key is let go, so it goes
// on from where it is instead of jumping back under the mouse.

namespace velto {

class FineDrag {
  public:
    static constexpr double kFineShare = 0.1;

    void Start(double mouse) {
        last_ = mouse;
        lag_ = 0;
    }
    // The drag position for the mouse at `mouse`, moved from the last one finely or not.
    double Follow(double mouse, bool fine) {
        if (fine) lag_ -= (mouse - last_) * (1 - kFineShare);
        last_ = mouse;
        return mouse + lag_;
    }

  private:
    double last_ = 0;
    double lag_ = 0;
};

}  // namespace velto
