/*
 * Moves a row of pages by one number, pos_, counted in pages rather than canvas units. Dragging
 * writes pos_ directly; releasing, the buttons and the toggles pick target_ through GoToPage, and
 * Update then eases pos_ towards it until Settle makes it the current page. OnLayoutPass places
 * the pages and shifts the content by pos_, so a change of size keeps the same page in view.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

int ScrollSnap::PageCount() const {
  if (!content) return 0;
  int n = 0;
  for (auto& ch : content->Object().Children()) n += ch->activeSelf() && !ch->IsDestroyQueued() ? 1 : 0;
  return n;
}

float ScrollSnap::PageWidth() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->Size().x : 0;
}

void ScrollSnap::Start() {
  int n = PageCount();
  current_ = target_ = std::clamp(startingPage, 0, std::max(0, n - 1));
  pos_ = float(current_);
  for (size_t i = 0; i < paginationToggles.size(); ++i)
    if (Toggle* t = paginationToggles[i].Get()) {
      t->SetIsOnWithoutNotify(int(i) == current_);
      Ref<ScrollSnap> self(this);
      // Only switching on leads to a page, so the toggle that goes off does not ask for its own
      // page. The listener holds a Ref and tests it before use, as it may be called after the
      // pager is gone.
      t->onValueChanged.AddPersistentListener([self, i](bool on) {
        if (on && self) self->GoToPage(int(i));
      });
    }
  Ref<ScrollSnap> self(this);
  if (nextButton)
    nextButton->onClick.AddPersistentListener([self] {
      if (self) self->NextPage();
    });
  if (previousButton)
    previousButton->onClick.AddPersistentListener([self] {
      if (self) self->PreviousPage();
    });
}

void ScrollSnap::GoToPage(int page) {
  int n = PageCount();
  if (n == 0) return;
  target_ = std::clamp(page, 0, n - 1);
  moving_ = true;
}

void ScrollSnap::OnBeginDrag(const PointerEvent&) {
  // A drag that interrupts a motion counts from the page being headed for, so quick swipes in a
  // row each advance a page.
  dragStartPage_ = moving_ ? target_ : int(std::lround(pos_));
  dragging_ = true;
  moving_ = false;
  dragStartPos_ = pos_;
  velocity_ = 0;
}

void ScrollSnap::OnDrag(const PointerEvent& e) {
  float w = PageWidth();
  if (!dragging_ || w <= 0) return;
  float n = float(std::max(1, PageCount()));
  // Measured from the press point, so no error adds up over the drag. Moving left by 300 with
  // pages 1000 wide takes pos_ from 1 to 1.3; the ends give by a quarter page, -0.25 to 2.25 for
  // three pages.
  pos_ = std::clamp(dragStartPos_ - (e.position.x - e.pressPosition.x) / w, -0.25f, n - 0.75f);
  float dt = Time::unscaledDeltaTime();
  if (dt > 0) velocity_ = e.delta.x / dt;
}

void ScrollSnap::OnEndDrag(const PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  float moved = pos_ - float(dragStartPage_);
  int page = int(std::lround(pos_));
  // Leftward motion has negative velocity and means the next page. From page 1 released at 1.2,
  // rounding gives 1, but 0.2 exceeds the default threshold 0.15, so page 2 is chosen; GoToPage
  // clamps at the ends.
  if (moved > swipeThreshold || velocity_ < -flickSpeed)
    page = std::max(page, dragStartPage_ + 1);
  else if (moved < -swipeThreshold || velocity_ > flickSpeed)
    page = std::min(page, dragStartPage_ - 1);
  GoToPage(page);
}

void ScrollSnap::Update() {
  if (!moving_ || dragging_) return;
  // The exponential makes the easing independent of the frame rate: at speed 12 and 1/60 s, k is
  // about 0.18, and two half steps cover the same distance.
  float k = 1 - std::exp(-snapSpeed * Time::unscaledDeltaTime());
  pos_ += (float(target_) - pos_) * k;
  if (std::fabs(float(target_) - pos_) < 0.002f) Settle();
}

void ScrollSnap::Settle() {
  pos_ = float(target_);
  moving_ = false;
  current_ = target_;
  for (size_t i = 0; i < paginationToggles.size(); ++i)
    if (Toggle* t = paginationToggles[i].Get()) t->SetIsOnWithoutNotify(int(i) == current_);
  onPageSettled.Invoke(current_);
}

void ScrollSnap::OnLayoutPass() {
  UiControl::OnLayoutPass();
  RectTransform* c = content.Get();
  float w = PageWidth();
  if (!c || w <= 0) return;
  int i = 0;
  for (auto& ch : c->Object().Children()) {
    // The same filter as in PageCount, so that page numbers and slots match.
    if (!ch->activeSelf() || ch->IsDestroyQueued()) continue;
    RectTransform* page = RectTransform::Of(*ch);
    page->anchorMin = {0, 0};
    page->anchorMax = {0, 1};
    page->pivot = {0.5f, 0.5f};
    page->sizeDelta = {w, 0};
    page->anchoredPosition = {w * (float(i) + 0.5f), 0};
    ++i;
  }
  c->anchorMin = {0, 0};
  c->anchorMax = {0, 1};
  c->pivot = {0, 0.5f};
  c->sizeDelta = {w * float(std::max(i, 1)), 0};
  c->anchoredPosition = {-pos_ * w, 0};
}
