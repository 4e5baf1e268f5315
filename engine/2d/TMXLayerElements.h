#pragma once

#include <tinyxml2.h>

#include <cstring>

namespace cocos2d {

// Calls `visit` with every <layer> element under `parent`, those inside
// groups (nested too) included, in document order.
template <class Visit>
void forEachLayerElement(const tinyxml2::XMLElement* parent, Visit& visit) {
    for (auto* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (!std::strcmp(child->Name(), "layer")) visit(child);
        else if (!std::strcmp(child->Name(), "group")) forEachLayerElement(child, visit);
    }
}

} // namespace cocos2d
