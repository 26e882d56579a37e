/*
 * Switches the tab's canvas group on or off through one shared helper.
 */
#include "game/core/TabBase.h"

#include "game/core/FrameWorkUtility.h"

void TabBase::OnShowTab() { FrameWorkUtility::SetActive(groupTab.Get(), true, 0); }
void TabBase::OnHideTab() { FrameWorkUtility::SetActive(groupTab.Get(), false, 0); }
