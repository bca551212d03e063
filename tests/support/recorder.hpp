/*
 * Appends one line per callback, the recorder's label and the callback's name, so recorders
 * sharing a journal leave a single interleaved list whose order a test can compare.
 */
#pragma once
// A component that writes every callback it receives into a shared journal, for order tests.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/game_object.hpp"

namespace hb::test {

struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
  void Clear() { lines.clear(); }
};

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // A recorder labelled "a" writes "a.Awake". The journal is not owned and must outlive the
  // recorder, since OnDestroy still writes to it.
  void Note(const char* what) { journal_->Add(label_ + "." + what); }
  Journal* journal_;
  std::string label_;
};

}  // namespace hb::test
