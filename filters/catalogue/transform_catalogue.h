#pragma once
// The ranges of the transform catalogue ("変形"). The single-stage filters
// and the multi-stage filters interleave in the list, so each file holds
// several ranges of contiguous filters, named by their first index; all
// ranges of one file share its run switch.
//
//   transform_category.cpp:    the list, the category, the single-stage filters;
//   transform_multi_stage.cpp: the filters that chain several stages.

#include "filters/catalogue/catalogue_frame.h"

// Single-stage filters (transform_category.cpp).
extern const CatalogueRange kTransformSingle0;    // 0..14
extern const CatalogueRange kTransformSingle18;   // 18..20
extern const CatalogueRange kTransformSingle25;   // 25..36
extern const CatalogueRange kTransformSingle41;   // 41
extern const CatalogueRange kTransformSingle55;   // 55..56
extern const CatalogueRange kTransformSingle58;   // 58..61
extern const CatalogueRange kTransformSingle95;   // 95..107
extern const CatalogueRange kTransformSingle109;  // 109..116
extern const CatalogueRange kTransformSingle118;  // 118
extern const CatalogueRange kTransformSingle120;  // 120
extern const CatalogueRange kTransformSingle124;  // 124..127
extern const CatalogueRange kTransformSingle134;  // 134

// Multi-stage filters (transform_multi_stage.cpp).
extern const CatalogueRange kTransformMulti15;    // 15..17
extern const CatalogueRange kTransformMulti21;    // 21..24
extern const CatalogueRange kTransformMulti37;    // 37..40
extern const CatalogueRange kTransformMulti42;    // 42..54
extern const CatalogueRange kTransformMulti57;    // 57
extern const CatalogueRange kTransformMulti62;    // 62..94
extern const CatalogueRange kTransformMulti108;   // 108
extern const CatalogueRange kTransformMulti117;   // 117
extern const CatalogueRange kTransformMulti119;   // 119
extern const CatalogueRange kTransformMulti121;   // 121..123
extern const CatalogueRange kTransformMulti128;   // 128..133
extern const CatalogueRange kTransformMulti135;   // 135
