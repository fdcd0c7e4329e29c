// Book storage as the command dispatcher uses it.
#pragma once

#include "storage/book.h"             // IWYU pragma: export
#include "storage/book_loader.h"      // IWYU pragma: export
#include "storage/book_reader.h"      // IWYU pragma: export
#include "storage/book_saver.h"       // IWYU pragma: export
#include "storage/book_validation.h"  // IWYU pragma: export
#include "storage/book_writer.h"      // IWYU pragma: export
#include "storage/import_backup.h"    // IWYU pragma: export
#include "storage/manuscript_folder.h"  // IWYU pragma: export
