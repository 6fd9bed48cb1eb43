#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Text;

// The newest few events of the demo as rows of a vertical layout group on this object, newest on top.
class DemoEventLog : public Component {
 public:
  int maxRows = 4;
  float rowHeight = 38;
  float fontSize = 28;

  void Add(const std::string& richText);
  size_t RowCount() const { return rows_.size(); }
  std::string RowText(size_t index) const;  // 0 = newest; the shown characters, tags removed

 private:
  std::vector<Ref<Text>> rows_;  // newest first
  int added_ = 0;
};
