// Monster part drawings. Each draws into its nominal box (ArtNames.h) at
// the Cairo context's current transform; rarity adds the rare flourish.
#pragma once

#include <cairo.h>

namespace content::art {

void DrawHead(cairo_t* cr, int index, int rarity);
void DrawEyes(cairo_t* cr, int index, int rarity);
void DrawMouth(cairo_t* cr, int index, int rarity);
void DrawAcc(cairo_t* cr, int index, int rarity);
// part: 0 torso, 1 arm_l, 2 arm_r, 3 leg_l, 4 leg_r (sizes in kBodyParts).
void DrawBodyPart(cairo_t* cr, int index, int part, int rarity);
// The whole body in its 512x768 box (for icons and previews).
void DrawBody(cairo_t* cr, int index, int rarity);
void DrawDanceIcon(cairo_t* cr, int index, int rarity);  // 200x200
void DrawNoneIcon(cairo_t* cr);                          // 200x200

}  // namespace content::art
