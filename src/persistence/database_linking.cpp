/*
 * Ties a link's registration to its enabled state and guards its writes with the outcome of the
 * last read. A load clears loadedCleanly_, runs the derived ReadValues and sets the flag again
 * once that returns, so an exception leaves it false and WritableDatabase then yields null. In
 * listener_, 0 means not registered; the controller's ids start at 1.
 */
#include "persistence/database_linking.hpp"

#include <exception>

#include "platform/log.hpp"

namespace hb {

void DatabaseLinking::Connect(DatabaseController& controller) {
  // Must come before the reassignment, because Unregister reaches the old controller through
  // databaseController_.
  Unregister();
  databaseController_ = &controller;
  if (isActiveAndEnabled()) Register();
}

void DatabaseLinking::OnEnable() { Register(); }

void DatabaseLinking::OnDisable() { Unregister(); }

void DatabaseLinking::Register() {
  DatabaseController* database = databaseController_.Get();
  if (!database || listener_ != 0) return;
  const Ref<DatabaseLinking> self(this);
  listener_ = database->RegisterOnLoad([self] {
    if (self) self->OnLoaded();
  });
}

void DatabaseLinking::Unregister() {
  if (DatabaseController* database = databaseController_.Get(); database && listener_ != 0) {
    database->UnregisterOnLoad(listener_);
  }
  // Cleared even when the controller is gone, or Register would refuse to register again.
  listener_ = 0;
}

void DatabaseLinking::OnLoaded() {
  DatabaseController* database = databaseController_.Get();
  if (!database) return;
  loadedCleanly_ = false;
  ReadValues(*database);  // a failure leaves the link unwritable and reaches the controller's log
  loadedCleanly_ = true;
}

DatabaseController* DatabaseLinking::WritableDatabase(const char* what) {
  DatabaseController* database = databaseController_.Get();
  if (database && !loadedCleanly_) {
    Debug::LogWarning(std::string(what) + " not saved: " + TypeName() +
                      " could not read its values, and writing now would replace them");
    return nullptr;
  }
  return database;
}

}  // namespace hb
