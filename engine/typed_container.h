// Seeing a container known only as ab_adt through the typed interface its
// identity names (containers/ab_adt.h), for the type dispatch of both
// engines. Holds no state and takes no lock.
#pragma once

#include "containers/adt.h"
#include "core/element_type_visit.h"

namespace orin::db::nosql::nosql_db {

// Calls run(adt<K, V>&) with the container seen as the adt<K, V> its
// identity names and answers what run answers; false without calling
// anything for a container that has no typed interface (the refused hash
// containers). The identity is recorded by the adt<K, V> constructor of the
// object itself, so the cast names the object's own interface. run is
// instantiated for all 196 pairs.
template <typename Run>
bool with_typed_container(ab_adt& container, Run&& run) {
    const container_identity& identity = container.identity;
    if (!has_typed_interface(identity.kind)) return false;
    return orin::with_element_type(identity.key, [&](auto key_tag) {
        return orin::with_element_type(identity.value, [&](auto value_tag) {
            using K = typename decltype(key_tag)::type;
            using V = typename decltype(value_tag)::type;
            return run(static_cast<adt<K, V>&>(container));
        });
    });
}

}  // namespace orin::db::nosql::nosql_db
