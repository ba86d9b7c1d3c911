// Keeps every co_await of the sources clear of the temporaries that g++ 12 destroys twice (the
// rule and the compiler's fault are described in engine/Routine.h): a lambda that copies a
// capture, or a struct built with braces, written inside the statement of a co_await.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Awaiters that may be built with braces inside a co_await: trivially destructible, or given a
// constructor so that they are no aggregates.
constexpr std::array<std::string_view, 6> SAFE_BRACED = {
    "NextFrame", "EndOfFrame", "WaitSeconds", "WaitRealSeconds", "WaitUntil", "WaitWhile",
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text with comments, string literals and character literals blanked out, so that the
// scan sees only code; line breaks stay where they were.
std::string CodeOnly(const std::string& text) {
  std::string code = text;
  auto blank = [&code](size_t from, size_t to) {
    for (size_t i = from; i < to && i < code.size(); ++i)
      if (code[i] != '\n') code[i] = ' ';
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 2, "//") == 0) {
      size_t end = text.find('\n', i);
      if (end == std::string::npos) end = text.size();
      blank(i, end);
      i = end;
    } else if (text.compare(i, 2, "/*") == 0) {
      size_t end = text.find("*/", i + 2);
      end = end == std::string::npos ? text.size() : end + 2;
      blank(i, end);
      i = end;
    } else if (text.compare(i, 2, "R\"") == 0 && (i == 0 || !IsWordChar(text[i - 1]))) {
      const size_t open = text.find('(', i);
      const std::string close = std::string(")").append(text, i + 2, open - i - 2).append("\"");
      size_t end = text.find(close, open);
      end = end == std::string::npos ? text.size() : end + close.size();
      blank(i + 1, end - 1);
      i = end;
    } else if (text[i] == '"' || (text[i] == '\'' && (i == 0 || !IsWordChar(text[i - 1])))) {
      // A quote after a digit or letter is a digit separator (1'000), not a literal.
      const char quote = text[i];
      size_t end = i + 1;
      while (end < text.size() && text[end] != quote && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
      blank(i + 1, end);
      i = end + 1;
    } else {
      ++i;
    }
  }
  return code;
}

// The index just past the bracket that closes the one at open.
size_t PastClosing(const std::string& code, size_t open) {
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    if (code[i] == '(' || code[i] == '[' || code[i] == '{') ++depth;
    if (code[i] == ')' || code[i] == ']' || code[i] == '}') {
      if (--depth == 0) return i + 1;
    }
  }
  return code.size();
}

// The statement around the co_await at pos: back to the ';' or brace that begins it (or the
// parenthesis that holds it), forward to its ';' (or the parenthesis that closes it).
std::pair<size_t, size_t> StatementAround(const std::string& code, size_t pos) {
  size_t begin = pos;
  for (int depth = 0; begin > 0; --begin) {
    const char c = code[begin - 1];
    if (c == ')' || c == ']') ++depth;
    if (c == '(' || c == '[') {
      if (depth == 0) break;
      --depth;
    }
    if (depth == 0 && (c == ';' || c == '{' || c == '}')) break;
  }
  // The condition of an if, a loop or a switch is a statement of its own.
  for (bool skipped = true; skipped;) {
    skipped = false;
    size_t word = begin;
    while (word < pos && std::isspace(static_cast<unsigned char>(code[word]))) ++word;
    size_t wordEnd = word;
    while (wordEnd < pos && IsWordChar(code[wordEnd])) ++wordEnd;
    const std::string keyword = code.substr(word, wordEnd - word);
    size_t paren = wordEnd;
    while (paren < pos && std::isspace(static_cast<unsigned char>(code[paren]))) ++paren;
    if (keyword == "if" && code.compare(paren, 9, "constexpr") == 0) paren += 9;
    while (paren < pos && std::isspace(static_cast<unsigned char>(code[paren]))) ++paren;
    if ((keyword == "if" || keyword == "while" || keyword == "for" || keyword == "switch") && code[paren] == '(') {
      begin = PastClosing(code, paren);
      skipped = true;
    } else if (keyword == "else" || keyword == "do") {
      begin = wordEnd;
      skipped = true;
    }
  }
  size_t end = pos;
  for (int depth = 0; end < code.size(); ++end) {
    const char c = code[end];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') {
      if (depth == 0) break;
      --depth;
    }
    if (depth == 0 && c == ';') break;
  }
  return {begin, end};
}

std::string Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\n");
  if (first == std::string_view::npos) return "";
  return std::string(s.substr(first, s.find_last_not_of(" \t\n") - first + 1));
}

// Whether a lambda's capture list copies anything: every capture other than by reference or
// of this makes the closure own a copy.
bool CapturesByCopy(std::string_view captures) {
  int depth = 0;
  size_t from = 0;
  for (size_t i = 0; i <= captures.size(); ++i) {
    const char c = i < captures.size() ? captures[i] : ',';
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c != ',' || depth != 0) continue;
    const std::string capture = Trimmed(captures.substr(from, i - from));
    from = i + 1;
    if (!capture.empty() && capture[0] != '&' && capture != "this") return true;
  }
  return false;
}

// The last character before pos that is not white space, or '\0'.
char PreviousChar(const std::string& code, size_t pos, size_t floor, size_t* at = nullptr) {
  while (pos > floor && std::isspace(static_cast<unsigned char>(code[pos - 1]))) --pos;
  if (at != nullptr) *at = pos;
  return pos > floor ? code[pos - 1] : '\0';
}

// What is wrong in code[begin, end), one phrase each.
std::vector<std::string> Faults(const std::string& code, size_t begin, size_t end) {
  std::vector<std::string> faults;
  size_t i = begin;
  while (i < end) {
    const char c = code[i];
    const char before = PreviousChar(code, i, begin);
    const bool subscriptOrAttribute = IsWordChar(before) || before == ')' || before == ']' || before == '>' ||
                                      before == '[' || code[i + 1] == '[';
    if (c == '[' && !subscriptOrAttribute) {
      // A lambda: judge its captures, then step over its body, which is code of its own.
      const size_t close = PastClosing(code, i);
      const std::string captures = Trimmed(code.substr(i + 1, close - i - 2));
      if (CapturesByCopy(captures))
        faults.push_back(std::string("a lambda that copies captures [").append(captures).append("]"));
      size_t body = close;
      while (body < end && code[body] != '{') body = code[body] == '(' ? PastClosing(code, body) : body + 1;
      i = std::min(end, PastClosing(code, body));
      continue;
    }
    if (c == '{') {
      size_t at = 0;
      PreviousChar(code, i, begin, &at);
      size_t word = at;
      while (word > begin && IsWordChar(code[word - 1])) --word;
      const std::string name = code.substr(word, at - word);
      const bool safe = std::find(SAFE_BRACED.begin(), SAFE_BRACED.end(), name) != SAFE_BRACED.end();
      if (before == '>' || (!name.empty() && !safe))
        faults.push_back(
            std::string("a braced temporary ").append(name.empty() ? "of a template type" : name).append("{...}"));
      else if (before == '(' || before == ',')
        faults.emplace_back("a braced argument {...}");
    }
    ++i;
  }
  return faults;
}

struct Finding {
  std::string file;
  int line = 0;
  std::string what;
};

// Every co_await statement under root that builds such a temporary, named by file and line.
std::vector<Finding> Findings(const fs::path& root) {
  std::vector<Finding> findings;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    const std::string code = CodeOnly(std::string(std::istreambuf_iterator<char>(in), {}));
    size_t lastStatement = std::string::npos;
    for (size_t pos = code.find("co_await"); pos != std::string::npos; pos = code.find("co_await", pos + 8)) {
      if ((pos > 0 && IsWordChar(code[pos - 1])) || IsWordChar(code[pos + 8])) continue;
      size_t before = 0;
      PreviousChar(code, pos, 0, &before);
      if (before >= 8 && code.compare(before - 8, 8, "operator") == 0) continue;  // a declaration
      const auto [begin, end] = StatementAround(code, pos);
      if (begin == lastStatement) continue;  // a second co_await of the same statement
      lastStatement = begin;
      for (const std::string& fault : Faults(code, begin, end)) {
        const int line = static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(pos), '\n')) + 1;
        findings.push_back({fs::relative(entry.path(), root.parent_path()).generic_string(), line, fault});
      }
    }
  }
  return findings;
}

std::string Report(const std::vector<Finding>& findings) {
  std::ostringstream out;
  for (const Finding& f : findings)
    out << f.file << ":" << f.line << ": co_await statement builds " << f.what
        << "; build it as a named local before the co_await (see engine/Routine.h)\n";
  return out.str();
}

TEST(CoAwaitTemporaries, NoRoutineAwaitsATemporaryThatTheCompilerDestroysTwice) {
  const fs::path repository = fs::path(EGO_SOURCE_DIR).parent_path();
  for (const char* folder : {"src", "tests", "bench"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(Report(Findings(repository / folder)), "");
  }
}

// The check must see each form it forbids, and let the safe forms pass, or a green run would
// mean nothing.
TEST(CoAwaitTemporaries, TheForbiddenFormsAreNamedAndTheSafeOnesPass) {
  const fs::path root = fs::path(EGO_TEST_OUTPUT_DIR) / "co-await-temporaries" / "src";
  fs::remove_all(root.parent_path());
  fs::create_directories(root);
  std::ofstream(root / "Sample.cpp")
      << "engine::Routine Sample::Run() {\n"
         "  co_await engine::WaitUntil{[ref] { return !ref; }};\n"              // 2: copies a Ref
         "  co_await AppUtil::FadeIn(t, 0.5, [name = key](auto*) { Use(name); });\n"  // 3
         "  co_await Send(Request{url, body}, token, out);\n"                 // 4: aggregate
         "  co_await Choose(items, {});\n"                                    // 5: braced argument
         "  co_await engine::WaitWhile{[this] { return busy_; }};\n"
         "  co_await engine::WaitUntil{[&] { return done; }};\n"
         "  co_await AppUtil::FadeIn(target, 0.5);\n"
         "  co_await engine::WaitSeconds{1};\n"
         "  if (Find(key, {}, 1)) co_await Say(key);\n"
         "  co_await Show(list[index], \"[a] {b}\", [] { return 1; });\n"
         "  co_await Invoke([&]() -> engine::Routine { auto f = [copy] {}; co_await NextFrame{}; });\n"
         "  // co_await Old([copy] {});\n"
         "  engine::WaitUntil ended{[call] { return call.Done(); }};\n"
         "  co_await ended;\n"
         "}\n";
  const std::string found = Report(Findings(root));
  fs::remove_all(root.parent_path());
  EXPECT_NE(found.find("src/Sample.cpp:2: co_await statement builds a lambda that copies captures [ref]"),
            std::string::npos)
      << found;
  EXPECT_NE(found.find("src/Sample.cpp:3: co_await statement builds a lambda that copies captures [name = key]"),
            std::string::npos)
      << found;
  EXPECT_NE(found.find("src/Sample.cpp:4: co_await statement builds a braced temporary Request{...}"),
            std::string::npos)
      << found;
  EXPECT_NE(found.find("src/Sample.cpp:5: co_await statement builds a braced argument {...}"), std::string::npos)
      << found;
  EXPECT_EQ(std::count(found.begin(), found.end(), '\n'), 4) << found;
}

}  // namespace
