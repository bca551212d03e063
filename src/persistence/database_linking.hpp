#pragma once
// What every save link shares: it registers with the database controller while it is enabled, reads its values
// into its controller each time the runtime database has loaded, and writes them back when the controller asks.
// A link whose read failed refuses to write: its next write would otherwise replace the values it could not read
// with whatever its controller holds instead.
#include <string>

#include "persistence/database_controller.hpp"
#include "platform/component.hpp"

namespace hb {

class DatabaseLinking : public Component {
 public:
  // Scene data: the database controller, set before the scene starts.
  void Connect(DatabaseController& controller);
  DatabaseController* databaseController() const { return databaseController_.Get(); }

  // Runs after every load of the runtime database.
  void OnLoaded();
  // The last load read every value.
  bool LoadedCleanly() const { return loadedCleanly_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Reads the values and hands them to the controller; throws when a value is in neither database.
  virtual void ReadValues(DatabaseController& database) = 0;
  // The database to write to, or none (with a warning) while writing would lose stored values.
  DatabaseController* WritableDatabase(const char* what);
  // For a ReadValues whose controller writes back while it applies them: every value has been read, so
  // writing is safe from here on.
  void ValuesRead() { loadedCleanly_ = true; }

 private:
  void Register();
  void Unregister();

  Ref<DatabaseController> databaseController_;
  DatabaseController::ListenerId listener_ = 0;
  bool loadedCleanly_ = true;
};

}  // namespace hb
