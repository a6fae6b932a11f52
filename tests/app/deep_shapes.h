#pragma once
// Sets of one formula nested as deep as the parser allows: each binary operator nested on the
// right and on the left, each unary one, and mixtures in which every level takes the next
// operator of a cycle. The tests and the benchmarks share them.

#include <string>
#include <utility>
#include <vector>

namespace pltl {

inline constexpr int kShapeDepth = 1000;

// "( x )" for a formula with an operator at its top, x for an atom.
inline std::string operandText(const std::string& f) { return f.size() == 1 ? f : "( " + f + " )"; }

inline std::string binaryText(const std::string& l, const char* op, const std::string& r) {
  return operandText(l) + " " + op + " " + operandText(r);
}

struct Shape {
  std::string name;
  std::string set;
};

inline std::vector<Shape> deepShapes() {
  std::vector<Shape> shapes;
  const std::pair<const char*, const char*> binaries[] = {
      {"and", "&"}, {"or", "|"}, {"implies", "->"}, {"iff", "<->"}, {"until", "U"}};
  for (const auto& [name, op] : binaries) {
    std::string right = "a", left = "a";
    for (int i = 0; i < kShapeDepth; ++i) {
      right = binaryText("a", op, right);
      left = binaryText(left, op, "b");
    }
    shapes.push_back({std::string("right ") + name, right});
    shapes.push_back({std::string("left ") + name, left});
  }
  for (const char* op : {"-", "X", "F", "G"}) {
    std::string f = "a";
    for (int i = 0; i < kShapeDepth; ++i) f = std::string(op) + " " + operandText(f);
    shapes.push_back({std::string("unary ") + op, f});
  }
  const std::vector<std::vector<const char*>> cycles = {
      {"U", "<->", "G"}, {"F", "U", "X"}, {"G", "F", "|"}, {"<->", "X", "-"},
      {"U", "&", "G", "<->", "F", "|", "X", "-", "->"}};
  for (const auto& cycle : cycles) {
    std::string f = "a", name = "mixed";
    for (const char* op : cycle) name += std::string(" ") + op;
    for (int i = 0; i < kShapeDepth; ++i) {
      const std::string op = cycle[i % cycle.size()];
      if (op == "-" || op == "X" || op == "F" || op == "G")
        f = op + " " + operandText(f);
      else
        f = i % 2 ? binaryText("b", op.c_str(), f) : binaryText(f, op.c_str(), "c");
    }
    shapes.push_back({name, f});
  }
  for (Shape& s : shapes) s.set = "  " + s.set + "\n";
  return shapes;
}

}  // namespace pltl
