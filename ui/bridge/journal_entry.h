#pragma once

#include "backend/write_journal.h"

namespace kc::ui {

// The journal's records as the backend defines, encodes and decodes them (backend/write_journal.h): one
// type each for the backend, the window and kalvorne-cli.
using backend::JournalEntry;
using backend::JournalPage;

} // namespace kc::ui
