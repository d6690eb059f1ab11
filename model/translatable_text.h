#pragma once

// Marks an English text that the window and kalvorne-cli show in the user's language. Here it stays the
// English text itself; the translation tools find it by this name, with its context, in the sources (as
// they find QT_TRANSLATE_NOOP), and the programs look the English text up in that context when showing it.
// A value inside such a text is written %1, so that a translation can place it.
#define KC_TRANSLATABLE(context, text) text
