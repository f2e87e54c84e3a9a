#include "tools/assetgen/contact_sheet.h"

namespace assetgen {

void WriteContactSheet(const std::string&, const std::string&) {}

}  // namespace assetgen
