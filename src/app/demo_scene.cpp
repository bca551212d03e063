#include "app/demo_scene.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine.hpp"

namespace hb::app {

struct DemoScene::Parts {};

DemoScene::DemoScene() : parts_(std::make_unique<Parts>()) {}
DemoScene::~DemoScene() = default;

std::string DemoScene::Build(Engine&) { return {}; }
void DemoScene::AddToDump(nlohmann::json&) const {}
std::string DemoScene::Screenshot(const std::string&) { return "not yet"; }
int DemoScene::RunWindow(Engine&) { return 1; }

}  // namespace hb::app
