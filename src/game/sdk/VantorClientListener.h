#pragma once
#include <string>

// What the SDK tells the game about itself: the feature switch and the payment answers.
class VantorClientListener {
 public:
  virtual ~VantorClientListener() = default;
  virtual void onStuffTurnChanged(bool isOpen) = 0;
  virtual void abVersion(const std::string& version) = 0;
  virtual void paidSuccess(const std::string& info) = 0;
  virtual void paidCancel() = 0;
  virtual void paidError(const std::string& error) = 0;
  virtual void incompleteList(const std::string& info) = 0;
  virtual void subsAvailable(bool available) = 0;
  virtual void startTime(const std::string& time) = 0;
};
