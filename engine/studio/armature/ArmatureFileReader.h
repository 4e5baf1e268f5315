#pragma once

// Reads an editor armature file, JSON or XML, into records.
//
// JSON (the editor's ".ExportJson" export):
//   { "content_scale": 1,
//     "armature_data": [ { "name", "version",
//         "bone_data": [ { "name", "parent", "x", "y", "z", "cX", "cY", "kX", "kY",
//             "display_data": [ { "name", "displayType" (0 sprite, 1 armature),
//                 "skin_data": [ { "x", "y", "cX", "cY", "kX", "kY" } ] } ] } ] } ],
//     "animation_data": [ { "name",
//         "mov_data": [ { "name", "dr", "to", "drTW", "lp", "twE", "sc",
//             "mov_bone_data": [ { "name", "dl",
//                 "frame_data": [ { "fi", "dI", "x", "y", "z", "cX", "cY", "kX", "kY",
//                     "twE", "twEP": [numbers], "tweenFrame", "evt",
//                     "color": { "a", "r", "g", "b" } } ] } ] } ] } ],
//     "texture_data": [ { "name", "width", "height", "pX", "pY",
//         "contour_data": [ { "vertex": [ { "x", "y" } ] } ] } ],
//     "config_file_path": [sheet plists], "config_png_path": [their images] }
//   Skews ("kX", "kY") are radians, counter-clockwise; y points up; "fi" is
//   the frame's index in the movement.
//
// XML (the skeleton layout of the Flash exporters):
//   <skeleton name version>
//     <armatures><armature name>
//       <b name parent x y z kX kY cX cY> <d name isArmature x y kX kY cX cY/> </b>
//     </armature></armatures>
//     <animations><animation name>
//       <mov name dr to drTW lp twE sc> <b name dl>
//         <f dr dI x y z kX kY cX cY twE tweenFrame evt> <color a r g b/> </f>
//       </b></mov>
//     </animation></animations>
//     <TextureAtlas><SubTexture name width height pX pY>
//       <con><con_vt x y/></con>
//     </SubTexture></TextureAtlas>
//   </skeleton>
//   Skews are degrees, clockwise, and y points down (Flash's axes): both
//   are turned into the JSON form's. A frame's "dr" is its length, so its
//   index is the sum of the lengths before it.
//
// Unknown fields are skipped. A file whose bones name a parent not listed
// before them or hang more than maxArmatureBoneDepth levels below a top bone,
// whose display or frame indexes fall outside their lists, or that does not
// parse, loads nothing.

#include "studio/armature/ArmatureRecords.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cocostudio {

struct ArmatureFileContent {
    cocos2d::Vector<ArmatureData*> armatures;
    cocos2d::Vector<AnimationData*> animations;
    cocos2d::Vector<TextureData*> textures;
    // The sprite sheets the file names: (plist, image), relative to the file.
    std::vector<std::pair<std::string, std::string>> sheets;
    // Every record the read made, also those of a failed read: the records
    // are freed where this list is dropped (the main thread for a file read
    // by a worker).
    cocos2d::Vector<cocos2d::Ref*> records;
};

// The deepest a bone may hang below its armature's top bones: the walks over
// an armature's bone tree (listing it parents first, removing a bone with its
// children) recurse once per level.
constexpr int maxArmatureBoneDepth = 1000;

enum class ArmatureFileFormat { Json, Xml };

// The format a path's extension names: ".xml" is XML, anything else JSON.
ArmatureFileFormat armatureFileFormatOf(const std::string& path);

// True with `out` filled, or false with `error` saying why and `out`
// listing nothing but its records (made without autorelease). The records
// are engine objects: main thread.
bool readArmatureFile(const std::string& text, ArmatureFileFormat format, ArmatureFileContent* out,
                      std::string* error);

// The same in two steps: the text parsed into its document (plain data, any
// thread; null with `error` saying why when it does not parse), then the
// records made of the document (main thread).
struct ParsedArmatureFile;
std::shared_ptr<const ParsedArmatureFile> parseArmatureFile(const std::string& text, ArmatureFileFormat format,
                                                             std::string* error);
bool readArmatureFile(const ParsedArmatureFile& parsed, ArmatureFileContent* out, std::string* error);

} // namespace cocostudio
