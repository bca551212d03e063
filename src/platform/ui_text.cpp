// Rich texts of the user interface: tags, wrapping, alignment, best fit and readability effects.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/localization.hpp"
#include "platform/rect_transform.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/utf8.hpp"

namespace hb {
namespace {

// A stretch of the text in one look, as the tags leave it.
struct Span {
  std::string text;
  bool bold = false;
  float size = 0;
  std::optional<Color> color;
};

std::optional<Color> NamedColor(std::string_view name) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static const Named kNames[] = {{"red", Color::Hex(0xFF0000)},    {"green", Color::Hex(0x00FF00)},
                                 {"blue", Color::Hex(0x0000FF)},   {"yellow", Color::Hex(0xFFFF00)},
                                 {"white", Color::Hex(0xFFFFFF)},  {"black", Color::Hex(0x000000)},
                                 {"orange", Color::Hex(0xFFA500)}};
  for (const Named& n : kNames) {
    if (n.name == name) return n.color;
  }
  return std::nullopt;
}

std::optional<uint32_t> ParseHex(std::string_view digits) {
  uint32_t value = 0;
  for (const char ch : digits) {
    int digit = 0;
    if (ch >= '0' && ch <= '9') {
      digit = ch - '0';
    } else if (ch >= 'a' && ch <= 'f') {
      digit = ch - 'a' + 10;
    } else if (ch >= 'A' && ch <= 'F') {
      digit = ch - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

// "#RRGGBB", "#RRGGBBAA" or a colour's name, optionally in quotes.
std::optional<Color> ParseColor(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (value.empty() || value.front() != '#') return NamedColor(value);
  const std::string_view digits = value.substr(1);
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  const std::optional<uint32_t> rgb = ParseHex(digits.substr(0, 6));
  if (!rgb) return std::nullopt;
  float alpha = 1.0f;
  if (digits.size() == 8) {
    const std::optional<uint32_t> a = ParseHex(digits.substr(6));
    if (!a) return std::nullopt;
    alpha = static_cast<float>(*a) / 255.0f;
  }
  return Color::Hex(*rgb, alpha);
}

std::optional<float> ParseSize(std::string_view value) {
  if (value.empty() || value.size() > 8) return std::nullopt;
  const std::string digits(value);
  char* end = nullptr;
  const float size = std::strtof(digits.c_str(), &end);
  if (end != digits.c_str() + digits.size() || !(size > 0.0f) || size > 500.0f) return std::nullopt;
  return size;
}

// Cuts the text into spans at its tags. A tag that is not understood, or closes nothing, stays in the text.
std::vector<Span> ParseSpans(std::string_view text, bool rich, bool bold, float size) {
  std::vector<Span> spans;
  int boldDepth = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
  Span current{{}, bold, size, std::nullopt};
  const auto restyle = [&] {
    Span next{{}, bold || boldDepth > 0, sizes.empty() ? size : sizes.back(),
              colors.empty() ? std::nullopt : std::optional<Color>(colors.back())};
    if (next.bold == current.bold && next.size == current.size && next.color == current.color) return;
    if (!current.text.empty()) spans.push_back(std::move(current));
    current = std::move(next);
  };
  for (std::size_t i = 0; i < text.size();) {
    if (rich && text[i] == '<') {
      const std::size_t close = text.find('>', i + 1);
      const std::size_t reopen = text.find('<', i + 1);
      if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close)) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool understood = true;
        if (tag == "b") {
          ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
          --boldDepth;
        } else if (tag.starts_with("color=") && ParseColor(tag.substr(6))) {
          colors.push_back(*ParseColor(tag.substr(6)));
        } else if (tag == "/color" && !colors.empty()) {
          colors.pop_back();
        } else if (tag.starts_with("size=") && ParseSize(tag.substr(5))) {
          sizes.push_back(*ParseSize(tag.substr(5)));
        } else if (tag == "/size" && !sizes.empty()) {
          sizes.pop_back();
        } else {
          understood = false;
        }
        if (understood) {
          restyle();
          i = close + 1;
          continue;
        }
      }
    }
    current.text += text[i];
    ++i;
  }
  if (!current.text.empty()) spans.push_back(std::move(current));
  return spans;
}

// A piece of a line between break opportunities: a word, a run of spaces or one CJK character.
struct Token {
  std::size_t span = 0;
  std::string text;
  bool space = false;
  bool cjk = false;
  float width = 0;
};

enum class CharKind { Space, Cjk, Other };

CharKind KindOf(char32_t cp) {
  if (cp == ' ' || cp == '\t' || cp == 0x3000) return CharKind::Space;
  return utf8::IsCjk(cp) ? CharKind::Cjk : CharKind::Other;
}

// A line may break before `next` when either side is a space or a CJK character.
bool BreakBetween(const Token& previous, const Token& next) {
  return previous.space || next.space || previous.cjk || next.cjk;
}

void Tokenize(std::size_t span, std::string_view text, std::vector<Token>& out) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const CharKind kind = KindOf(utf8::Next(text, i));
    const std::string_view ch = text.substr(at, i - at);
    Token* last = out.empty() ? nullptr : &out.back();
    const bool joins = last && last->span == span && !last->cjk && kind != CharKind::Cjk &&
                       last->space == (kind == CharKind::Space);
    if (joins) {
      last->text += ch;
    } else {
      out.push_back({span, std::string(ch), kind == CharKind::Space, kind == CharKind::Cjk, 0});
    }
  }
}

// The text's look for a span, at the size best fit chose (tags' sizes shrink with it).
TextStyle StyleOf(const Span& span, float scale) { return {span.size * scale, span.bold}; }

// Cuts the tokens of one paragraph into lines no wider than `maxWidth`. Spaces where a line breaks are dropped;
// a word wider than a whole line is cut between its characters.
std::vector<std::vector<Token>> WrapParagraph(RenderDevice& device, const std::vector<Span>& spans, float scale,
                                              const std::vector<Token>& tokens, float maxWidth) {
  std::vector<std::vector<Token>> lines(1);
  float width = 0;
  const auto newLine = [&] {
    while (!lines.back().empty() && lines.back().back().space) lines.back().pop_back();
    lines.emplace_back();
    width = 0;
  };
  const auto append = [&](const Token& token) {
    std::vector<Token>& line = lines.back();
    if (!line.empty() && line.back().span == token.span && !token.cjk && !line.back().cjk &&
        line.back().space == token.space) {
      line.back().text += token.text;
      line.back().width += token.width;
    } else {
      line.push_back(token);
    }
    width += token.width;
  };
  for (std::size_t i = 0; i < tokens.size();) {
    std::size_t end = i + 1;
    while (end < tokens.size() && !BreakBetween(tokens[end - 1], tokens[end])) ++end;
    float atomWidth = 0;
    for (std::size_t k = i; k < end; ++k) atomWidth += tokens[k].width;
    if (tokens[i].space) {
      // A wrapped line does not start with the space it broke at.
      if (!lines.back().empty() || lines.size() == 1) {
        for (std::size_t k = i; k < end; ++k) append(tokens[k]);
      }
    } else {
      if (!lines.back().empty() && width + atomWidth > maxWidth) newLine();
      if (atomWidth <= maxWidth || !lines.back().empty()) {
        for (std::size_t k = i; k < end; ++k) append(tokens[k]);
      } else {
        for (std::size_t k = i; k < end; ++k) {
          const TextStyle style = StyleOf(spans[tokens[k].span], scale);
          for (std::size_t c = 0; c < tokens[k].text.size();) {
            const std::size_t at = c;
            utf8::Next(tokens[k].text, c);
            Token piece{tokens[k].span, tokens[k].text.substr(at, c - at), false, tokens[k].cjk, 0};
            piece.width = device.MeasureTextRun(piece.text, style).width;
            if (!lines.back().empty() && width + piece.width > maxWidth) newLine();
            append(piece);
          }
        }
      }
    }
    i = end;
  }
  while (!lines.back().empty() && lines.back().back().space) lines.back().pop_back();
  return lines;
}

}  // namespace

struct UITextLayout {
  struct Run {
    std::string text;
    TextStyle style;
    std::optional<Color> color;  // from a <color> tag; none: the text's colour
    float x = 0;
  };
  struct Line {
    std::vector<Run> runs;
    float width = 0;
    float ascent = 0;
    float lineSkip = 0;
  };
  std::vector<Line> lines;
  Vector2 size;
  float fontSize = 0;
};

namespace {

UITextLayout LayOut(RenderDevice& device, const std::vector<Span>& spans, const Span& base, float px,
                    float maxWidth) {
  const float scale = px / base.size;
  UITextLayout layout;
  layout.fontSize = px;
  // Paragraphs, split at line breaks, as tokens.
  std::vector<std::vector<Token>> paragraphs(1);
  for (std::size_t s = 0; s < spans.size(); ++s) {
    std::string_view rest = spans[s].text;
    for (std::size_t newline; (newline = rest.find('\n')) != std::string_view::npos;) {
      Tokenize(s, rest.substr(0, newline), paragraphs.back());
      paragraphs.emplace_back();
      rest = rest.substr(newline + 1);
    }
    Tokenize(s, rest, paragraphs.back());
  }
  for (std::vector<Token>& paragraph : paragraphs) {
    for (Token& token : paragraph) token.width = device.MeasureTextRun(token.text, StyleOf(spans[token.span], scale)).width;
    for (const std::vector<Token>& tokens : WrapParagraph(device, spans, scale, paragraph, maxWidth)) {
      UITextLayout::Line line;
      for (const Token& token : tokens) {
        if (!line.runs.empty() && line.runs.back().style.bold == spans[token.span].bold &&
            line.runs.back().style.sizePx == spans[token.span].size * scale &&
            line.runs.back().color == spans[token.span].color) {
          line.runs.back().text += token.text;
        } else {
          line.runs.push_back({token.text, StyleOf(spans[token.span], scale), spans[token.span].color, 0});
        }
      }
      for (UITextLayout::Run& run : line.runs) {
        const TextRunMetrics m = device.MeasureTextRun(run.text, run.style);
        run.x = line.width;
        line.width += m.width;
        line.ascent = std::max(line.ascent, m.ascent);
        line.lineSkip = std::max(line.lineSkip, m.lineSkip);
      }
      if (line.runs.empty()) {
        const TextRunMetrics m = device.MeasureTextRun("", StyleOf(base, scale));
        line.ascent = m.ascent;
        line.lineSkip = m.lineSkip;
      }
      layout.size.x = std::max(layout.size.x, line.width);
      layout.size.y += line.lineSkip;
      layout.lines.push_back(std::move(line));
    }
  }
  return layout;
}

bool Fits(const UITextLayout& layout, Vector2 box) {
  constexpr float kSlack = 0.5f;
  return layout.size.x <= box.x + kSlack && layout.size.y <= box.y + kSlack;
}

}  // namespace

// What a bound text is made of, and what it last wrote (so a text written over since is recognised).
struct UIText::Binding {
  std::string key;
  std::string prefix;
  std::string suffix;
  std::function<std::string()> compose;  // set for composed texts instead of the key
  std::string written;
  unsigned version = 0;  // of the localisation tables when it was written
};

namespace {

// Every bound text, in the order they were bound (so a change rewrites them in the same order every run), and the
// tables' version they were all last brought to.
struct BoundTexts {
  std::vector<UIText*> texts;
  unsigned version = 0;
  bool everWalked = false;
};

BoundTexts& Bound() {
  static BoundTexts bound;
  return bound;
}

}  // namespace

UIText::UIText() { raycastTarget = false; }
UIText::~UIText() { Unbind(); }

void UIText::SetLocalized(std::string key, std::string prefix, std::string suffix) {
  if (!binding_) Bound().texts.push_back(this);
  binding_ = std::make_unique<Binding>(Binding{std::move(key), std::move(prefix), std::move(suffix), {}, {}, 0});
  WriteBound();
}

void UIText::SetLocalized(std::function<std::string()> compose) {
  if (!binding_) Bound().texts.push_back(this);
  binding_ = std::make_unique<Binding>(Binding{{}, {}, {}, std::move(compose), {}, 0});
  WriteBound();
}

const std::string& UIText::localizationKey() const {
  static const std::string kNone;
  return binding_ ? binding_->key : kNone;
}

void UIText::WriteBound() {
  Binding& b = *binding_;
  b.version = Localization::Version();
  b.written = b.compose ? b.compose() : b.prefix + Localization::Translate(b.key) + b.suffix;
  text = b.written;
}

void UIText::Unbind() {
  if (!binding_) return;
  binding_.reset();
  std::vector<UIText*>& texts = Bound().texts;
  texts.erase(std::find(texts.begin(), texts.end(), this));
}

void UIText::Retranslate() {
  if (!binding_ || binding_->version == Localization::Version()) return;
  // Someone wrote a text of their own over the translation: it stays.
  if (text != binding_->written) {
    Unbind();
    return;
  }
  WriteBound();
}

void UIText::RetranslateAll() {
  BoundTexts& bound = Bound();
  const unsigned version = Localization::Version();
  if (bound.everWalked && bound.version == version) return;
  bound.everWalked = true;
  bound.version = version;
  // A text that lets go of its binding leaves the set: walk a copy.
  const std::vector<UIText*> texts = bound.texts;
  for (UIText* text : texts) text->Retranslate();
}

const UITextLayout& UIText::LayoutFor(RenderDevice& device) const {
  const Vector2 box = rectTransform().Size();
  // Compared field by field first: building a key copies the text, which a frame that changes nothing
  // should not pay for.
  const LayoutKey* k = layoutKey_ ? &*layoutKey_ : nullptr;
  if (layout_ && k && k->text == text && k->richText == richText && k->wrap == wrap && k->bestFit == bestFit &&
      k->bold == bold && k->fontSize == fontSize && k->minFontSize == minFontSize && k->box == box) {
    return *layout_;
  }
  layoutKey_ = LayoutKey{text, richText, wrap, bestFit, bold, fontSize, minFontSize, box};
  layout_ = std::make_unique<UITextLayout>();
  if (!(fontSize >= 1.0f) || text.empty()) return *layout_;
  const Span base{{}, bold, fontSize, std::nullopt};
  const std::vector<Span> spans = ParseSpans(text, richText, bold, fontSize);
  const float maxWidth = wrap ? std::max(box.x, 0.0f) : std::numeric_limits<float>::infinity();
  *layout_ = LayOut(device, spans, base, fontSize, maxWidth);
  if (!bestFit || Fits(*layout_, box)) return *layout_;
  // The largest whole size that fits, found by halving; the smallest allowed when none does.
  int low = static_cast<int>(std::ceil(std::max(1.0f, std::min(minFontSize, fontSize))));
  int high = static_cast<int>(std::floor(fontSize)) - 1;
  UITextLayout best = LayOut(device, spans, base, static_cast<float>(low), maxWidth);
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    UITextLayout candidate = LayOut(device, spans, base, static_cast<float>(middle), maxWidth);
    if (Fits(candidate, box)) {
      low = middle;
      best = std::move(candidate);
    } else {
      high = middle - 1;
    }
  }
  *layout_ = std::move(best);
  return *layout_;
}

UIText::Measurement UIText::Measure(RenderDevice& device) const {
  const UITextLayout& layout = LayoutFor(device);
  return {static_cast<int>(layout.lines.size()), layout.size, layout.fontSize};
}

void UIText::DrawUI(RenderDevice& device) const {
  const Color main = DrawColor();
  if (main.a <= 0.0f || text.empty()) return;
  const UITextLayout& layout = LayoutFor(device);
  if (layout.lines.empty()) return;
  const RectTransform& rect = rectTransform();
  const Affine2D toScreen = rect.ScreenMatrix();
  const Vector2 box = rect.Size();
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  const float top = row == 0 ? box.y : row == 1 ? (box.y + layout.size.y) * 0.5f : layout.size.y;

  // The effect goes under every letter of the text, so it is drawn first, whole: the outline as each run's rim (one
  // texture a run, rendered once), the shadow as the letters dropped down and to the right.
  const Color effectTint{effectColor.r, effectColor.g, effectColor.b, effectColor.a * main.a};
  enum class Pass { Letters, Rim, Shadow };
  const auto drawAll = [&](Pass pass) {
    float y = top;
    const Vector2 offset = pass == Pass::Shadow ? Vector2{effectDistance, -effectDistance} : Vector2{};
    for (const UITextLayout::Line& line : layout.lines) {
      const float left = column == 0 ? 0.0f : column == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
      const float baseline = y - line.ascent;
      for (const UITextLayout::Run& run : line.runs) {
        const Vector2 at{left + run.x + offset.x, baseline + offset.y};
        if (pass == Pass::Rim) {
          device.DrawTextRunRim(run.text, run.style, effectTint, toScreen, at, effectDistance);
          continue;
        }
        Color c = pass == Pass::Shadow ? effectTint : main;
        if (pass == Pass::Letters && run.color) {
          c = {run.color->r * tint.r, run.color->g * tint.g, run.color->b * tint.b, run.color->a * main.a};
        }
        device.DrawTextRun(run.text, run.style, c, toScreen, at);
      }
      y -= line.lineSkip;
    }
  };
  if (effect == Effect::Outline) drawAll(Pass::Rim);
  if (effect == Effect::Shadow) drawAll(Pass::Shadow);
  drawAll(Pass::Letters);
}

}  // namespace hb
