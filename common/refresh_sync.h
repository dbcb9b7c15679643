// The wait for the display refresh that comes before every change of the lock
// scene, so that each change is shown in step with the screen.
#pragma once

namespace navilo {

class RefreshSync {
 public:
  virtual ~RefreshSync() = default;
  // Returns when the next scene change may be made.
  virtual void attendre() = 0;
};

}  // namespace navilo
