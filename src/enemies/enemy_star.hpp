#pragma once
// The star an enemy may leave where it died. The enemy only wakes it; what a star is and does is the pickups'
// (Experience, in pickups/, implements this on the enemy's own object).
namespace hb {

class EnemyStar {
 public:
  // The enemy died and left its star of kind `starSpawnType` (a StarType value).
  virtual void Activate(int starSpawnType) = 0;

 protected:
  ~EnemyStar() = default;
};

}  // namespace hb
