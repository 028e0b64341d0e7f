/*
 * Instantiates both index trees here, once, and finds records by walking down from the root by
 * hand: find_name compares names only, and find_vkey compares vkeys only.
 */
#include "storage/name_index.h"

namespace orin::adt {

template class avl_tree<name_record*, avl_none, avl_keys::unique, name_order>;
template class avl_tree<name_record*, avl_none, avl_keys::unique, vkey_order>;

name_index::node_type* find_name(const name_index& index, const char* name,
                                 std::uint64_t length) {
    avl_link* p = index.root;
    while (p != nullptr) {
        const name_record* r = static_cast<name_index::node_type*>(p)->key;
        // The probe comes first, so a negative order means the name sorts before the node's and
        // the walk goes left, as name_order::less does; records that share this name differ only
        // in vkey, and the first one met is answered.
        const int order = compare_signed_bytes(name, length, r->name, r->length);
        if (order == 0) return static_cast<name_index::node_type*>(p);
        p = order < 0 ? p->left : p->right;
    }
    return nullptr;
}

vkey_index::node_type* find_vkey(const vkey_index& index, std::uint64_t vkey) {
    avl_link* p = index.root;
    while (p != nullptr) {
        const name_record* r = static_cast<vkey_index::node_type*>(p)->key;
        if (vkey == r->vkey) return static_cast<vkey_index::node_type*>(p);
        // Equality has already returned, so right means a strictly greater vkey.
        p = vkey < r->vkey ? p->left : p->right;
    }
    return nullptr;
}

}  // namespace orin::adt
