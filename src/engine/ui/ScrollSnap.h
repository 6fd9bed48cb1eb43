#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

class Button;
class RectTransform;
class Toggle;

// A horizontal pager. content (a direct child of this object) holds one page per active child;
// each page is as large as this object, and the pages sit side by side. A swipe past
// swipeThreshold of a page (or a quick flick) moves one page; the next and previous buttons and the
// pagination toggles move too. When the motion settles, toggle i is on for page i and
// onPageSettled(page) fires. Put a UiClip and a raycast-target image on this object.
class ScrollSnap : public UiControl {
 public:
  Ref<RectTransform> content;
  std::vector<Ref<Toggle>> paginationToggles;
  Ref<Button> nextButton;
  Ref<Button> previousButton;
  int startingPage = 0;
  float snapSpeed = 12;          // per second: how fast the remaining distance shrinks
  float swipeThreshold = 0.15f;  // of a page width
  float flickSpeed = 1500;       // canvas units per second that count as a flick
  UiEvent<int> onPageSettled;

  int CurrentPage() const { return current_; }
  int PageCount() const;
  float Position() const { return pos_; }  // in pages, 0 = first page centred
  bool IsMoving() const { return moving_ || dragging_; }
  void GoToPage(int page);
  void NextPage() { GoToPage((moving_ ? target_ : current_) + 1); }
  void PreviousPage() { GoToPage((moving_ ? target_ : current_) - 1); }

  bool WantsDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnLayoutPass() override;
  void Start() override;
  void Update() override;

 private:
  float PageWidth() const;
  void Settle();
  int current_ = 0, target_ = 0, dragStartPage_ = 0;
  float pos_ = 0, dragStartPos_ = 0, velocity_ = 0;
  bool moving_ = false, dragging_ = false;
};
