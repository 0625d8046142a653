// The rvk projection reader.
#include "document/QuarvelDoc.h"

bool CQuarvelDoc::ReadRvk(CFile&) {
    return false;
}
