// The command line: any list of arguments is either understood or refused with a usage message; nothing
// else happens. The input's lines are the arguments.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "fuzz_support.hpp"

namespace {
constexpr size_t kMaxArguments = 24;
std::ostringstream* sink = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Help and usage texts would flood the fuzzer's output.
  sink = new std::ostringstream;
  std::cout.rdbuf(sink->rdbuf());
  std::cerr.rdbuf(sink->rdbuf());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"hordebreak"};
  std::string word;
  for (const char c : hb::fuzz::Text(data, size)) {
    if (c == '\n') {
      if (words.size() == kMaxArguments) break;
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (words.size() < kMaxArguments) words.push_back(word);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const hb::app::ParseResult result = hb::app::ParseCommandLine(static_cast<int>(words.size()), argv.data());
  // Understood, or an exit with a status; an understood line asks for a sensible run.
  if (result.options && result.exitCode != 0) std::abort();
  if (result.options && !(result.options->adSeconds > 0)) std::abort();
  sink->str({});
  return 0;
}
