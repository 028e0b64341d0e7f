/*
 * Compiles the three login-bookkeeping tree types once, matching the header's extern template
 * declarations.
 */
#include "storage/server_maps.h"

namespace orin::adt {

template class avl_tree<xstr, xstr, avl_keys::unique>;
template class avl_tree<xstr, avl_none, avl_keys::unique>;
template class avl_tree<xstr, std::uint64_t, avl_keys::unique>;

}  // namespace orin::adt
