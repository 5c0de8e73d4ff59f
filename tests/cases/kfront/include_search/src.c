#include <a.h>
#include "a.h"
#include "sub/inc.h"
#include "missing.h"
#include bad.h
