#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "math/Geometry.h"
#include "studio/builder/CCBAnimationManager.h"
#include "studio/builder/CCBInput.h"
#include "studio/builder/CCBMemberVariableAssigner.h"
#include "studio/builder/CCBProperty.h"
#include "studio/builder/CCBSelectorResolver.h"
#include "studio/builder/NodeLoaderLibrary.h"
#include "studio/builder/NodeLoaderListener.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cocos2d {
class MenuItem;
class Node;
class Scene;
class SpriteFrame;
} // namespace cocos2d

namespace cocosbuilder {

// Reads the scene builder's published node graphs (the layout is written
// down in CCBFormat.h) into engine nodes: the root with its children and
// their properties, the document's sequences in an animation manager, and
// the callbacks and outlets that the owner and the document are to connect.
// Resources resolve through FileUtils with the root path as prefix.
//
// The file is untrusted: every read is checked against the bytes left and
// the format's caps. A malformed file makes the read return null with one
// log line; nothing of it stays behind (no node, list entry or animation).
class CCBReader : public cocos2d::Ref {
public:
    CCBReader();
    CCBReader(NodeLoaderLibrary* library, CCBMemberVariableAssigner* assigner = nullptr,
              CCBSelectorResolver* resolver = nullptr, NodeLoaderListener* listener = nullptr);
    // A reader with the other's loaders, assigner, resolver, listener and root path.
    explicit CCBReader(CCBReader* other);
    ~CCBReader() override;

    static void setResolutionScale(float scale);
    static float getResolutionScale();

    cocos2d::Node* readNodeGraphFromFile(const char* file, cocos2d::Ref* owner = nullptr);
    cocos2d::Node* readNodeGraphFromFile(const char* file, cocos2d::Ref* owner, const cocos2d::Size& parentSize);
    cocos2d::Node* readNodeGraphFromData(const unsigned char* bytes, size_t size, cocos2d::Ref* owner,
                                         const cocos2d::Size& parentSize);
    // The node graph inside a new scene.
    cocos2d::Scene* createSceneWithNodeGraphFromFile(const char* file, cocos2d::Ref* owner = nullptr);
    cocos2d::Scene* createSceneWithNodeGraphFromFile(const char* file, cocos2d::Ref* owner,
                                                     const cocos2d::Size& parentSize);

    void setCCBRootPath(const char* rootPath) { rootPath_ = rootPath ? rootPath : ""; }
    const std::string& getCCBRootPath() const { return rootPath_; }

    // The owner of the graph being read (null between reads).
    cocos2d::Ref* getOwner() const { return owner_; }
    CCBAnimationManager* getAnimationManager() const { return animationManager_.get(); }
    void setAnimationManager(CCBAnimationManager* manager);
    cocos2d::Vector<CCBAnimationManager*>& getAnimationManagersForNodes() { return animationManagersForNodes_; }
    cocos2d::Vector<cocos2d::Node*>& getNodesWithAnimationManagers() { return nodesWithAnimationManagers_; }

    // What the owner is to connect, when scripts control the file.
    void addOwnerCallbackName(const std::string& name) { ownerCallbackNames_.push_back(cocos2d::Value(name)); }
    void addOwnerCallbackNode(cocos2d::Node* node) { ownerCallbackNodes_.pushBack(node); }
    void addOwnerCallbackControlEvents(int events) { ownerCallbackControlEvents_.push_back(cocos2d::Value(events)); }
    void addOwnerOutletName(std::string name) { ownerOutletNames_.push_back(cocos2d::Value(name)); }
    void addOwnerOutletNode(cocos2d::Node* node) { ownerOutletNodes_.pushBack(node); }
    void addDocumentCallbackControlEvents(int events);
    cocos2d::ValueVector getOwnerCallbackNames() const { return ownerCallbackNames_; }
    cocos2d::Vector<cocos2d::Node*>& getOwnerCallbackNodes() { return ownerCallbackNodes_; }
    cocos2d::ValueVector getOwnerCallbackControlEvents() const { return ownerCallbackControlEvents_; }
    cocos2d::ValueVector getOwnerOutletNames() const { return ownerOutletNames_; }
    cocos2d::Vector<cocos2d::Node*>& getOwnerOutletNodes() { return ownerOutletNodes_; }

    // Reads from where the last read stopped: a string, and a sequence's
    // channels. A reader at the end of its data (or without data) gives ""
    // and false.
    std::string readUTF8();
    bool readCallbackKeyframesForSeq(CCBSequence* sequence);
    bool readSoundKeyframesForSeq(CCBSequence* sequence);

    // ---- for the node loaders, while a file is read ----
    bool failed() const { return input_->failed(); }
    void fail(const std::string& why) { input_->fail(why); }
    // The count of a node's regular and extra properties together.
    uint32_t readPropertyCount();
    bool readProperty(CCBProperty& property);
    // The start value of a property that the node's sequences animate.
    void recordBaseValue(cocos2d::Node* node, const CCBProperty& property);
    // Connects a menu item's block to its target, or lists it for scripts.
    void connectMenuItemBlock(cocos2d::MenuItem* item, const CCBProperty& property);
    // A resource path under the root path.
    std::string resourcePath(const std::string& file) const { return rootPath_ + file; }
    cocos2d::SpriteFrame* spriteFrameFor(const std::string& sheet, const std::string& file);
    bool isJSControlled() const { return jsControlled_; }

private:
    bool readHeader();
    void readSequences();
    CCBKeyframe* readKeyframe(PropertyType type);
    NodeSequences readAnimatedProperties();
    cocos2d::Node* readNodeGraph(cocos2d::Node* parent, unsigned depth);
    cocos2d::Node* readNodeWithLoader(cocos2d::Node* parent, unsigned depth);
    cocos2d::Node* embedSubFile(cocos2d::Node* node);
    void assignMemberVariable(cocos2d::Node* node, TargetType target, const std::string& name);
    void readValue(CCBProperty& property);
    cocos2d::Node* readSubFile(const std::string& file);
    cocos2d::Node* readGraph(const unsigned char* bytes, size_t size, cocos2d::Ref* owner,
                             const cocos2d::Size& parentSize, const std::string& source);
    // Logs why a read failed (unless it is a sub-file's) and gives null.
    cocos2d::Node* refuse(const std::string& source, const std::string& why);
    // Gives the managers to their roots and starts the auto-play sequences.
    void finishRead();

    cocos2d::RefPtr<NodeLoaderLibrary> library_;
    CCBMemberVariableAssigner* memberAssigner_ = nullptr;
    CCBSelectorResolver* selectorResolver_ = nullptr;
    NodeLoaderListener* loaderListener_ = nullptr;
    std::string rootPath_;
    cocos2d::RefPtr<CCBAnimationManager> animationManager_;

    // The data read last and the cursor over it.
    std::vector<unsigned char> data_;
    std::unique_ptr<CCBInput> input_;
    bool jsControlled_ = false;
    cocos2d::Ref* owner_ = nullptr;
    cocos2d::Node* root_ = nullptr;
    std::set<std::string> animatedProperties_;
    std::set<std::string> loadedSheets_;
    // What the load has read so far, shared with the readers of its sub-files.
    struct LoadTally {
        size_t bytes = 0;
        unsigned nodes = 0;
        unsigned keyframes = 0;
    };
    std::shared_ptr<LoadTally> tally_;
    std::string lastError_;
    unsigned subFileDepth_ = 0;
    // The managers of this read and of its sub-files, with their roots.
    std::vector<std::pair<cocos2d::RefPtr<cocos2d::Node>, cocos2d::RefPtr<CCBAnimationManager>>> readManagers_;

    cocos2d::ValueVector ownerCallbackNames_;
    cocos2d::Vector<cocos2d::Node*> ownerCallbackNodes_;
    cocos2d::ValueVector ownerCallbackControlEvents_;
    cocos2d::ValueVector ownerOutletNames_;
    cocos2d::Vector<cocos2d::Node*> ownerOutletNodes_;
    cocos2d::Vector<CCBAnimationManager*> animationManagersForNodes_;
    cocos2d::Vector<cocos2d::Node*> nodesWithAnimationManagers_;
};

} // namespace cocosbuilder
