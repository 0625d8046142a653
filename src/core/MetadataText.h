// The loaded scan's header as text: the labelled metadata block for the clipboard and the
// shorter text of the header-information box.
#pragma once

#include "core/ScanHeader.h"

#include <string>

// Labelled lines with CR LF ends; the e-mail and phone lines from header version 2 on. The text
// is UTF-8: the file name as the file system gives it, the header's texts and the labels
// converted from Windows-1252.
std::string MetadataText(const std::string& fileName, const ScanHeader& header);

// Lines separated by line feeds, with no line feed at the end.
std::string HeaderInformationText(const ScanHeader& header);

// True when the header-information command puts the e-mail on the clipboard: version 2 or
// more and an address of at least 3 characters.
bool HeaderInformationCopiesEmail(const ScanHeader& header);
