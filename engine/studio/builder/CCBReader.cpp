/*
 * Loads a published node graph and returns its root, or null with the reason logged. Each load
 * runs through readGraph: header, string cache, sequences, then the nodes by recursion. A sub-file
 * is read by a nested reader the moment its property is met, sharing the load's tally, and its
 * results are merged into the including reader. An error is recorded in the input cursor and
 * unwinds the whole load, taking back what was added to the owner lists. Animation managers are
 * attached and auto-play starts only when the outermost file has been read.
 */
#include "studio/builder/CCBReader.h"

#include "2d/MenuItem.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "app/Director.h"
#include "base/Log.h"
#include "files/FileUtils.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"
#include "studio/builder/CCBFile.h"
#include "studio/builder/CCBPlacement.h"

#include <climits>

using cocos2d::Node;
using cocos2d::Value;
using cocos2d::ValueVector;

namespace cocosbuilder {

namespace {

// A new engine object starts with one reference. The RefPtr adds its own and the release drops the
// first, which leaves the pointer as sole holder. Releasing before holding would destroy the
// object.
template <class T>
cocos2d::RefPtr<T> ccbAdoptNew(T* object) {
    cocos2d::RefPtr<T> held(object);
    object->release();
    return held;
}

bool ccbEndsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A document's file name as published: ".ccb" becomes ".ccbi", and a name
// without either gets ".ccbi".
std::string ccbPublishedName(std::string name) {
    // "menu.ccb" and "menu" both become "menu.ccbi". A name that already ends in ".ccbi" does not
    // end in ".ccb", so it passes both tests unchanged.
    if (ccbEndsWith(name, ".ccb")) return name + "i";
    if (!ccbEndsWith(name, ".ccbi")) name += ".ccbi";
    return name;
}

// Only shrinks: a list that is already short enough is left as it is.
template <class T>
void ccbTruncateValues(T& values, size_t size) {
    if (values.size() > size) values.resize(size);
}

void ccbTruncateNodes(cocos2d::Vector<Node*>& nodes, size_t size) {
    while (nodes.size() > size) nodes.popBack();
}

} // namespace

CCBReader::CCBReader() : CCBReader(NodeLoaderLibrary::getInstance()) {}

// A null library falls back to the shared one. The input starts over zero bytes, so a read before
// a file is loaded fails instead of following the null pointer.
CCBReader::CCBReader(NodeLoaderLibrary* library, CCBMemberVariableAssigner* assigner, CCBSelectorResolver* resolver,
                     NodeLoaderListener* listener)
    : library_(library ? library : NodeLoaderLibrary::getInstance()),
      memberAssigner_(assigner),
      selectorResolver_(resolver),
      loaderListener_(listener),
      animationManager_(ccbAdoptNew(new CCBAnimationManager())),
      input_(std::make_unique<CCBInput>(nullptr, 0)),
      tally_(std::make_shared<LoadTally>()) {}

// Takes over the configuration only: library, assigner, resolver, listener and root path. The
// manager, tally and result lists start fresh, and readSubFile sets the depth and the shared tally
// itself. A null reader gives the defaults.
CCBReader::CCBReader(CCBReader* other) : CCBReader() {
    if (!other) return;
    library_ = other->library_;
    memberAssigner_ = other->memberAssigner_;
    selectorResolver_ = other->selectorResolver_;
    loaderListener_ = other->loaderListener_;
    rootPath_ = other->rootPath_;
}

CCBReader::~CCBReader() = default;

void CCBReader::setResolutionScale(float scale) { setResolutionScaleValue(scale); }

float CCBReader::getResolutionScale() { return resolutionScale(); }

// Null is ignored, so the member stays usable. A load puts a new manager in its place and brings
// this one back only if it fails.
void CCBReader::setAnimationManager(CCBAnimationManager* manager) {
    if (manager) animationManager_ = manager;
}

void CCBReader::addDocumentCallbackControlEvents(int events) {
    animationManager_->addDocumentCallbackControlEvents(events);
}

// ---- whole files ----

Node* CCBReader::readNodeGraphFromFile(const char* file, cocos2d::Ref* owner) {
    return readNodeGraphFromFile(file, owner, cocos2d::Director::getInstance()->getWinSize());
}

Node* CCBReader::readNodeGraphFromFile(const char* file, cocos2d::Ref* owner, const cocos2d::Size& parentSize) {
    // A null name is treated as an empty one, so it ends in a refusal and not in a crash.
    const std::string name = ccbPublishedName(file ? file : "");
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    cocos2d::Data data;
    cocos2d::FileReadFailure failure;
    // The size cap goes along with the request, so an oversized file is reported as a read failure
    // and does not reach readGraph.
    if (!files->readDataFromFile(name, &data, &failure, kCCBMaxFileSize)) {
        return refuse(name, failure.missing ? "the file is missing" : failure.message());
    }
    if (data.isNull()) return refuse(name, "the file is empty");
    return readGraph(data.getBytes(), data.getSize(), owner, parentSize, name);
}

// Data read this way is named "data" in the log. A size of zero gets as far as the header and
// fails there because the bytes end early.
Node* CCBReader::readNodeGraphFromData(const unsigned char* bytes, size_t size, cocos2d::Ref* owner,
                                       const cocos2d::Size& parentSize) {
    if (size > kCCBMaxFileSize) return refuse("data", "the file is too large");
    return readGraph(bytes, size, owner, parentSize, "data");
}

cocos2d::Scene* CCBReader::createSceneWithNodeGraphFromFile(const char* file, cocos2d::Ref* owner) {
    return createSceneWithNodeGraphFromFile(file, owner, cocos2d::Director::getInstance()->getWinSize());
}

cocos2d::Scene* CCBReader::createSceneWithNodeGraphFromFile(const char* file, cocos2d::Ref* owner,
                                                            const cocos2d::Size& parentSize) {
    Node* root = readNodeGraphFromFile(file, owner, parentSize);
    // Without a root no scene is made, so callers have to check for null.
    if (!root) return nullptr;
    cocos2d::Scene* scene = cocos2d::Scene::create();
    scene->addChild(root);
    return scene;
}

Node* CCBReader::refuse(const std::string& source, const std::string& why) {
    // Kept at every depth, because the including reader builds its own message from it.
    lastError_ = why;
    // A sub-file's failure is told once, by the file that includes it.
    if (subFileDepth_ == 0) cocos2d::log("CCBReader: cannot read %s: %s", source.c_str(), why.c_str());
    return nullptr;
}

// Reads one file, main or sub-file, into a new animation manager. On success the root and its
// manager go to the front of readManagers_; on failure the manager and the owner lists return to
// their earlier state and the result is null.
Node* CCBReader::readGraph(const unsigned char* bytes, size_t size, cocos2d::Ref* owner,
                           const cocos2d::Size& parentSize, const std::string& source) {
    // A load starts afresh; a sub-file counts on in its includer's tally.
    if (subFileDepth_ == 0) tally_ = std::make_shared<LoadTally>();
    tally_->bytes += size;
    // The running total covers the main file and its sub-files, counting a file again each time it
    // is included. A main file of 16 MiB with three sub-files of that size just reaches the cap of
    // 64 MiB; any further sub-file with bytes in it is refused.
    if (tally_->bytes > kCCBMaxLoadSize) return refuse(source, "the load reads too many bytes");
    // The cursor only points at its bytes, so they are copied into a member first and the cursor
    // is built on the copy.
    data_.assign(bytes, bytes + size);
    input_ = std::make_unique<CCBInput>(data_.data(), data_.size());
    // The owner lists can already hold entries from earlier loads. Their lengths are noted so that
    // a failure removes just what this load appended.
    const size_t callbacks = ownerCallbackNames_.size();
    const size_t callbackNodes = ownerCallbackNodes_.size();
    const size_t events = ownerCallbackControlEvents_.size();
    const size_t outlets = ownerOutletNames_.size();
    const size_t outletNodes = ownerOutletNodes_.size();
    cocos2d::RefPtr<CCBAnimationManager> previous = animationManager_;
    animationManager_ = ccbAdoptNew(new CCBAnimationManager());
    // Set before any node is read, since readSubFile passes this container size on to sub-files.
    animationManager_->setRootContainerSize(parentSize);
    animationManager_->setOwner(owner);
    owner_ = owner;
    root_ = nullptr;
    readManagers_.clear();

    Node* root = nullptr;
    if (readHeader()) {
        input_->readStringCache();
        readSequences();
        // The cursor is checked first, so no nodes are created after a bad string cache or
        // sequence table.
        if (!failed()) root = readNodeGraph(nullptr, 0);
    }
    // The owner is needed only while nodes are read, for member variables and callbacks, and is
    // forgotten on success and failure alike.
    owner_ = nullptr;
    if (!root || failed()) {
        ccbTruncateValues(ownerCallbackNames_, callbacks);
        ccbTruncateNodes(ownerCallbackNodes_, callbackNodes);
        ccbTruncateValues(ownerCallbackControlEvents_, events);
        ccbTruncateValues(ownerOutletNames_, outlets);
        ccbTruncateNodes(ownerOutletNodes_, outletNodes);
        readManagers_.clear();
        animationManager_ = previous;
        root_ = nullptr;
        return refuse(source, failed() ? input_->error() : "the file holds no node");
    }
    // Sub-files have already appended their managers, so the document's own goes in front. If A
    // includes B, then D, and B includes C, the order is A, B, C, D, and finishRead starts
    // auto-play in that order.
    readManagers_.insert(readManagers_.begin(), {root, animationManager_});
    root_ = nullptr;
    // A nested reader leaves its list for readSubFile to collect; the outermost one finishes for
    // the whole graph.
    if (subFileDepth_ == 0) finishRead();
    return root;
}

// Works in two passes: first each root gets its manager as user object, and script-controlled ones
// are listed for the caller, then auto-play starts. A sequence that starts in the second pass
// therefore finds the managers of the whole graph in place.
void CCBReader::finishRead() {
    for (auto& entry : readManagers_) {
        Node* node = entry.first.get();
        CCBAnimationManager* manager = entry.second.get();
        node->setUserObject(manager);
        if (manager->isJSControlled()) {
            nodesWithAnimationManagers_.pushBack(node);
            animationManagersForNodes_.pushBack(manager);
        }
    }
    // Auto-play starts only once the whole graph, sub-files and all, is read.
    auto managers = std::move(readManagers_);
    // The loop below walks the local list, so a further load on this reader set off by auto-play
    // cannot change it underneath. The clear is there because a moved-from vector has no promised
    // content.
    readManagers_.clear();
    for (auto& entry : managers) {
        CCBAnimationManager* manager = entry.second.get();
        if (manager->getAutoPlaySequenceId() != -1) {
            manager->runAnimationsForSequenceIdTweenDuration(manager->getAutoPlaySequenceId(), 0);
        }
    }
}

// ---- header and sequences ----

bool CCBReader::readHeader() {
    for (unsigned char expected : kCCBMagic) {
        if (input_->readByte() != expected) {
            fail("not a builder file");
            return false;
        }
    }
    const int32_t version = input_->readRawInt32();
    if (!failed() && version != kCCBVersion) fail("version " + std::to_string(version) + " is not supported");
    // Has to be known before the nodes: readNodeGraph expects a controller name per node only when
    // this is set, and a wrong guess would shift every later read.
    jsControlled_ = input_->readBool();
    animationManager_->setJSControlled(jsControlled_);
    return !failed();
}

// Fills the manager's sequence table, which must be complete before nodes are read because
// readAnimatedProperties looks sequence ids up in it.
void CCBReader::readSequences() {
    const uint32_t count = input_->readCount(kCCBMaxSequences, "sequences");
    cocos2d::Vector<CCBSequence*> sequences;
    for (uint32_t i = 0; i < count && !failed(); ++i) {
        auto sequence = ccbAdoptNew(new CCBSequence());
        sequence->setDuration(input_->readFloat());
        sequence->setName(input_->readCachedString());
        sequence->setSequenceId(static_cast<int>(input_->readBelow(INT32_MAX, "sequence id")));
        sequence->setChainedSequenceId(input_->readSigned());
        if (sequence->getDuration() < 0) fail("a sequence lasts less than nothing");
        // Looks for the id before the sequence is added; afterwards it would find itself.
        if (animationManager_->getSequence(sequence->getSequenceId())) fail("a sequence id appears twice");
        animationManager_->getSequences().pushBack(sequence.get());
        readCallbackKeyframesForSeq(sequence.get());
        readSoundKeyframesForSeq(sequence.get());
    }
    const int autoPlay = input_->readSigned();
    if (failed()) return;
    // The id -1 stands for no sequence and is accepted for chains and for auto-play.
    auto known = [this](int id) { return id == -1 || animationManager_->getSequence(id); };
    bool chainsKnown = true;
    // Chains are checked after the loop because a sequence may name one that comes later in the
    // file, such as 0 chaining to 1.
    for (CCBSequence* sequence : animationManager_->getSequences()) {
        chainsKnown = chainsKnown && known(sequence->getChainedSequenceId());
    }
    if (!known(autoPlay) || !chainsKnown) fail("an unknown sequence id");
    animationManager_->setAutoPlaySequenceId(autoPlay);
}

// Reads the callback channel of one sequence, each keyframe holding its name and target as a
// two-part value. The keyframes are consumed even when the sequence is null, and the result is
// then false.
bool CCBReader::readCallbackKeyframesForSeq(CCBSequence* sequence) {
    const uint32_t count = input_->readCount(kCCBMaxKeyframes, "callback keyframes");
    auto channel = ccbAdoptNew(new CCBSequenceProperty());
    for (uint32_t i = 0; i < count && !failed(); ++i) {
        auto keyframe = ccbAdoptNew(new CCBKeyframe());
        keyframe->setTime(input_->readFloat());
        const std::string name = input_->readCachedString();
        const int target = static_cast<int>(input_->readBelow(3, "callback target"));
        keyframe->setValue(Value(ValueVector{Value(name), Value(target)}));
        // The key joins target and name: a callback "onHit" on the document root, target 1, is
        // registered as "1:onHit".
        if (jsControlled_ && !failed()) animationManager_->addKeyframeCallback(std::to_string(target) + ":" + name);
        channel->getKeyframes().pushBack(keyframe.get());
    }
    if (failed() || !sequence) return false;
    sequence->setCallbackChannel(channel.get());
    return true;
}

bool CCBReader::readSoundKeyframesForSeq(CCBSequence* sequence) {
    const uint32_t count = input_->readCount(kCCBMaxKeyframes, "sound keyframes");
    auto channel = ccbAdoptNew(new CCBSequenceProperty());
    for (uint32_t i = 0; i < count && !failed(); ++i) {
        auto keyframe = ccbAdoptNew(new CCBKeyframe());
        keyframe->setTime(input_->readFloat());
        const std::string file = resourcePath(input_->readCachedString());
        const float pitch = input_->readFloat();
        const float pan = input_->readFloat();
        const float gain = input_->readFloat();
        // The order file, pitch, pan, gain is the contract with whoever plays the channel, as the
        // parts have no names.
        keyframe->setValue(Value(ValueVector{Value(file), Value(pitch), Value(pan), Value(gain)}));
        channel->getKeyframes().pushBack(keyframe.get());
    }
    if (failed() || !sequence) return false;
    sequence->setSoundChannel(channel.get());
    return true;
}

std::string CCBReader::readUTF8() { return input_->readString(); }

// ---- nodes ----

NodeSequences CCBReader::readAnimatedProperties() {
    NodeSequences sequences;
    // The set describes the current node only. Its properties are parsed before its children are
    // read, so a child clears the set after this node is done with it, and a sub-file's reader has
    // a set of its own.
    animatedProperties_.clear();
    const uint32_t count = input_->readCount(kCCBMaxSequences, "animated sequences");
    for (uint32_t i = 0; i < count && !failed(); ++i) {
        const int sequenceId = static_cast<int>(input_->readBelow(INT32_MAX, "sequence id"));
        // The count must be looked up before the index operator below, which inserts the id and
        // would make every sequence look repeated.
        if (!failed() && (!animationManager_->getSequence(sequenceId) || sequences.count(sequenceId))) {
            fail("an animation names an unknown sequence");
        }
        auto& properties = sequences[sequenceId];
        const uint32_t propertyCount = input_->readCount(kCCBMaxProperties, "animated properties");
        for (uint32_t p = 0; p < propertyCount && !failed(); ++p) {
            auto property = ccbAdoptNew(new CCBSequenceProperty());
            property->setName(input_->readCachedString());
            property->setType(static_cast<PropertyType>(input_->readBelow(kCCBPropertyTypeCount, "property type")));
            const uint32_t keyframes = input_->readCount(kCCBMaxKeyframes, "keyframes");
            tally_->keyframes += keyframes;
            // This cap spans the load, unlike the one per property above it. Four properties of
            // 65536 keyframes each just reach 262144, and the next keyframe fails.
            if (tally_->keyframes > kCCBMaxFileKeyframes) fail("too many keyframes");
            for (uint32_t k = 0; k < keyframes && !failed(); ++k) {
                if (CCBKeyframe* keyframe = readKeyframe(property->getType())) {
                    property->getKeyframes().pushBack(keyframe);
                }
            }
            animatedProperties_.insert(property->getName());
            // If a name occurs twice within a sequence, the later property replaces the earlier.
            properties[property->getName()] = property;
        }
    }
    return sequences;
}

// Returns an autoreleased keyframe, which the caller's list retains, or null once the input has
// failed.
CCBKeyframe* CCBReader::readKeyframe(PropertyType type) {
    auto* keyframe = new CCBKeyframe();
    keyframe->autorelease();
    keyframe->setTime(input_->readFloat());
    const auto easing = static_cast<EasingType>(input_->readBelow(kCCBEasingTypeCount, "easing"));
    keyframe->setEasingType(easing);
    // Only the cubic and elastic easings store a parameter. Reading one for a bounce easing, say,
    // would swallow the start of the value.
    if (easingHasParameter(easing)) keyframe->setEasingOpt(input_->readFloat());
    switch (type) {
    case PropertyType::CHECK: keyframe->setValue(Value(input_->readBool())); break;
    case PropertyType::BYTE: keyframe->setValue(Value(static_cast<int>(input_->readByte()))); break;
    case PropertyType::COLOR3: {
        const int r = input_->readByte();
        const int g = input_->readByte();
        const int b = input_->readByte();
        keyframe->setValue(Value(ValueVector{Value(r), Value(g), Value(b)}));
        break;
    }
    case PropertyType::DEGREES: keyframe->setValue(Value(input_->readFloat())); break;
    case PropertyType::POSITION:
    case PropertyType::SCALE_LOCK:
    case PropertyType::FLOAT_XY: {
        const float x = input_->readFloat();
        const float y = input_->readFloat();
        keyframe->setValue(Value(ValueVector{Value(x), Value(y)}));
        break;
    }
    case PropertyType::SPRITEFRAME: {
        const std::string sheet = input_->readCachedString();
        const std::string file = input_->readCachedString();
        // After a failure the strings are empty, so no image or sheet is looked up for them.
        if (!failed()) keyframe->setObject(spriteFrameFor(sheet, file));
        break;
    }
    // The format gives other types no keyframe encoding, so there is no telling how many bytes to
    // skip and the load has to stop.
    default: fail("a property of type " + std::to_string(static_cast<int>(type)) + " cannot be animated");
    }
    return failed() ? nullptr : keyframe;
}

// Reads a node and its subtree in file order: names, animations, properties, children. Every null
// return comes with a recorded failure, so one bad node ends the load. Animations come before
// properties in the file, which lets recordBaseValue know which values to keep.
Node* CCBReader::readNodeGraph(Node* parent, unsigned depth) {
    // The root is at depth 0, so 65 levels pass and the next is refused, which bounds the
    // recursion. Each sub-file starts again at 0 under its own limit on nesting.
    if (depth > kCCBMaxDepth) {
        fail("nodes nest too deep");
        return nullptr;
    }
    // Counted in the shared tally, where the placeholder of a sub-file and the sub-file's root are
    // two nodes.
    if (++tally_->nodes > kCCBMaxNodes) {
        fail("too many nodes");
        return nullptr;
    }
    const std::string className = input_->readCachedString();
    const std::string controllerName = jsControlled_ ? input_->readCachedString() : std::string();
    const auto memberTarget = static_cast<TargetType>(input_->readBelow(3, "member-variable target"));
    const std::string memberName = memberTarget != TargetType::NONE ? input_->readCachedString() : std::string();
    const NodeSequences sequences = readAnimatedProperties();
    if (failed()) return nullptr;
    NodeLoader* loader = library_->getNodeLoader(className);
    if (!loader) {
        fail("no loader for the class \"" + className + "\"");
        return nullptr;
    }
    cocos2d::RefPtr<Node> node(loader->loadNode(parent, this));
    if (!node) {
        fail("the class \"" + className + "\" made no node");
        return nullptr;
    }
    // The first node created in a file is its root. It is set before its properties are parsed
    // because member variables and callbacks aimed at the document root go through root_.
    // Controller names of other nodes are read but not used.
    if (!root_) {
        root_ = node.get();
        animationManager_->setRootNode(root_);
        if (jsControlled_) animationManager_->setDocumentControllerName(controllerName);
    }
    loader->parseProperties(node.get(), parent, this);
    if (failed()) return nullptr;
    // Registered on the original node first, since embedSubFile moves the animations from there to
    // the sub-file's root.
    if (!sequences.empty()) animationManager_->addNode(node.get(), sequences);
    // Comes after the properties, which give the placeholder its placement. From here on the
    // sub-file's root is the node, so the member variable, the children and the listener get it
    // and not the placeholder.
    node = embedSubFile(node.get());
    if (!node) return nullptr;
    assignMemberVariable(node.get(), memberTarget, memberName);
    const uint32_t children = input_->readCount(kCCBMaxChildren, "children");
    for (uint32_t i = 0; i < children && !failed(); ++i) {
        Node* child = readNodeGraph(node.get(), depth + 1);
        if (!child) return nullptr;
        node->addChild(child);
    }
    if (failed()) return nullptr;
    // Runs after the children have been added, so children are reported before their parents. A
    // node that is itself a listener is told in place of the reader's listener, not in addition to
    // it.
    if (auto* listener = dynamic_cast<NodeLoaderListener*>(node.get())) {
        listener->onNodeLoaded(node.get(), loader);
    } else if (loaderListener_) {
        loaderListener_->onNodeLoaded(node.get(), loader);
    }
    return node.get();
}

// Swaps a placeholder for the root of its sub-file and returns any other node unchanged. The
// placeholder's position, rotation, scale, tag and visibility overwrite those the sub-file gave
// its root.
Node* CCBReader::embedSubFile(Node* node) {
    auto* place = dynamic_cast<CCBFile*>(node);
    if (!place) return node;
    Node* embedded = place->getCCBFileNode();
    if (!embedded) {
        fail("a sub-file node names no file");
        return nullptr;
    }
    embedded->setPosition(place->getPosition());
    embedded->setRotation(place->getRotation());
    embedded->setScaleX(place->getScaleX());
    embedded->setScaleY(place->getScaleY());
    embedded->setTag(place->getTag());
    embedded->setVisible(place->isVisible());
    animationManager_->moveAnimationsFromNode(place, embedded);
    // A document whose root is itself a sub-file needs its root moved too, or root_ and the
    // manager would go on pointing at the placeholder.
    if (root_ == place) {
        root_ = embedded;
        animationManager_->setRootNode(embedded);
    }
    return embedded;
}

// With script control the name and node are only recorded, for the scripts to connect. Otherwise
// the target object is offered the node first, and the reader's assigner gets it if the target is
// no assigner or declines.
void CCBReader::assignMemberVariable(Node* node, TargetType target, const std::string& name) {
    if (target == TargetType::NONE) return;
    if (jsControlled_) {
        if (target == TargetType::DOCUMENT_ROOT) {
            animationManager_->addDocumentOutletName(name);
            animationManager_->addDocumentOutletNode(node);
        } else {
            // Name and node are added together, so equal indexes in the two lists belong to one
            // outlet.
            addOwnerOutletName(name);
            addOwnerOutletNode(node);
        }
        return;
    }
    // The owner may be null. The cast below then gives null as well, and the reader's assigner is
    // called with a null target.
    cocos2d::Ref* targetObject = target == TargetType::DOCUMENT_ROOT ? root_ : owner_;
    bool assigned = false;
    if (auto* assigner = dynamic_cast<CCBMemberVariableAssigner*>(targetObject)) {
        assigned = assigner->onAssignCCBMemberVariable(targetObject, name.c_str(), node);
    }
    if (!assigned && memberAssigner_) memberAssigner_->onAssignCCBMemberVariable(targetObject, name.c_str(), node);
}

// Connects a menu item to its callback. Script-controlled files only record name and item;
// otherwise the target's callback is tried first, then its selector, then the reader's resolver.
// If none answers, the item is left unconnected and the load goes on.
void CCBReader::connectMenuItemBlock(cocos2d::MenuItem* item, const CCBProperty& property) {
    const std::string name = property.text(0);
    // readValue has limited this code to 0 to 2, so the cast gives a real target type.
    const auto target = static_cast<TargetType>(property.integer(1));
    if (name.empty() || target == TargetType::NONE) return;
    if (jsControlled_) {
        if (target == TargetType::DOCUMENT_ROOT) {
            animationManager_->addDocumentCallbackName(name);
            animationManager_->addDocumentCallbackNode(item);
        } else {
            addOwnerCallbackName(name);
            addOwnerCallbackNode(item);
        }
        return;
    }
    cocos2d::Ref* targetObject = target == TargetType::DOCUMENT_ROOT ? root_ : owner_;
    SEL_MenuHandler selector = nullptr;
    if (auto* resolver = dynamic_cast<CCBSelectorResolver*>(targetObject)) {
        if (auto callback = resolver->onResolveCCBCCMenuItemCallback(targetObject, name.c_str())) {
            item->setCallback(callback);
            return;
        }
        selector = resolver->onResolveCCBCCMenuItemSelector(targetObject, name.c_str());
    }
    if (!selector && selectorResolver_) selector = selectorResolver_->onResolveCCBCCMenuItemSelector(targetObject, name.c_str());
    auto* targetNode = dynamic_cast<Node*>(targetObject);
    // A selector needs a target that is a node, because the link below tracks nodes. A callback
    // returned by the target itself has no such limit.
    if (!selector || !targetNode) return;
    // The item calls its target while the target lives, and holds nothing.
    cocos2d::NodeLink link;
    link.set(targetNode);
    item->setCallback([link, selector](cocos2d::Ref* sender) {
        if (Node* node = link.get()) (static_cast<cocos2d::Ref*>(node)->*selector)(sender);
    });
}

// ---- properties ----

uint32_t CCBReader::readPropertyCount() {
    const uint32_t regular = input_->readCount(kCCBMaxProperties, "properties");
    const uint32_t extra = input_->readCount(kCCBMaxProperties, "properties");
    // Each count was checked against the bytes left on its own, so their sum is checked again.
    // Both are at most 4096, so the addition cannot overflow.
    if (regular + extra > input_->bytesLeft()) fail("too many properties");
    return failed() ? 0 : regular + extra;
}

bool CCBReader::readProperty(CCBProperty& property) {
    property.type = static_cast<PropertyType>(input_->readBelow(kCCBPropertyTypeCount, "property type"));
    property.name = input_->readCachedString();
    const unsigned char platform = input_->readByte();
    // The platform is a plain byte and not a coded integer, so readBelow does not fit and the
    // range is checked by hand.
    if (platform > static_cast<unsigned char>(Platform::MAC)) fail("an unknown platform");
    property.platform = static_cast<Platform>(platform);
    // Skipped after a failure, because reading a value can load images and whole sub-files.
    if (!failed()) readValue(property);
    return !failed();
}

// Decodes a value by its type into the layout the accessors of CCBProperty expect. A position of
// 10, 20 with type 1 becomes the vector 10, 20, 1, so number(0) is 10 and integer(2) is the
// position type.
void CCBReader::readValue(CCBProperty& property) {
    CCBInput& in = *input_;
    auto floats = [&in](int count) {
        ValueVector values;
        for (int i = 0; i < count; ++i) values.push_back(Value(in.readFloat()));
        return values;
    };
    // The floats are passed as an argument and so are read before the code, which matches their
    // order in the file.
    auto withCode = [&in](ValueVector values, uint32_t limit, const char* what) {
        values.push_back(Value(static_cast<int>(in.readBelow(limit, what))));
        return Value(std::move(values));
    };
    switch (property.type) {
    case PropertyType::POSITION: property.value = withCode(floats(2), 6, "position type"); break;
    case PropertyType::SIZE: property.value = withCode(floats(2), 6, "size type"); break;
    case PropertyType::POINT:
    case PropertyType::POINT_LOCK:
    case PropertyType::FLOAT_XY:
    case PropertyType::FLOAT_VAR: property.value = Value(floats(2)); break;
    case PropertyType::SCALE_LOCK: property.value = withCode(floats(2), 2, "scale type"); break;
    case PropertyType::DEGREES:
    case PropertyType::FLOAT: property.value = Value(in.readFloat()); break;
    case PropertyType::FLOAT_SCALE: property.value = withCode(floats(1), 2, "scale type"); break;
    case PropertyType::INTEGER:
    case PropertyType::INTEGER_LABELED: property.value = Value(in.readSigned()); break;
    case PropertyType::CHECK: property.value = Value(in.readBool()); break;
    case PropertyType::BYTE: property.value = Value(static_cast<int>(in.readByte())); break;
    case PropertyType::COLOR3: {
        ValueVector rgb;
        for (int i = 0; i < 3; ++i) rgb.push_back(Value(static_cast<int>(in.readByte())));
        property.value = Value(std::move(rgb));
        break;
    }
    case PropertyType::COLOR4F_VAR: property.value = Value(floats(8)); break;
    case PropertyType::FLIP: {
        const bool x = in.readBool();
        const bool y = in.readBool();
        property.value = Value(ValueVector{Value(x), Value(y)});
        break;
    }
    case PropertyType::BLEND_MODE: {
        // The limit keeps the factor within a signed int, as Value stores it; blendOf turns it
        // back into an unsigned one.
        const int source = static_cast<int>(in.readBelow(INT32_MAX, "blend factor"));
        const int destination = static_cast<int>(in.readBelow(INT32_MAX, "blend factor"));
        property.value = Value(ValueVector{Value(source), Value(destination)});
        break;
    }
    case PropertyType::SPRITEFRAME: {
        const std::string sheet = in.readCachedString();
        const std::string file = in.readCachedString();
        property.value = Value(ValueVector{Value(sheet), Value(file)});
        if (!failed()) property.object = spriteFrameFor(sheet, file);
        break;
    }
    case PropertyType::TEXTURE:
    case PropertyType::FNT_FILE:
    case PropertyType::TEXT:
    case PropertyType::FONT_TTF:
    case PropertyType::STRING: property.value = Value(in.readCachedString()); break;
    case PropertyType::CCB_FILE: {
        const std::string file = in.readCachedString();
        property.value = Value(file);
        // The sub-file is read completely here, while this reader's cursor waits just after the
        // name. CCBFileLoader then takes the resulting root from the property's object.
        if (!failed()) property.object = readSubFile(file);
        break;
    }
    case PropertyType::ANIMATION: {
        const std::string file = in.readCachedString();
        const std::string name = in.readCachedString();
        property.value = Value(ValueVector{Value(file), Value(name)});
        break;
    }
    case PropertyType::BLOCK:
    case PropertyType::BLOCK_CONTROL: {
        const std::string selector = in.readCachedString();
        ValueVector block{Value(selector), Value(static_cast<int>(in.readBelow(3, "selector target")))};
        if (property.type == PropertyType::BLOCK_CONTROL) {
            // Only BLOCK_CONTROL has this third part, at index 2; the selector and target keep the
            // same indexes in both types.
            block.push_back(Value(static_cast<int>(in.readBelow(INT32_MAX, "control events"))));
        }
        property.value = Value(std::move(block));
        break;
    }
    }
}

// Stores the file's value of a property that some sequence animates, and ignores the others. It
// relies on animatedProperties_ still describing this node, so it has to be called before the
// node's children are read.
void CCBReader::recordBaseValue(Node* node, const CCBProperty& property) {
    if (!animatedProperties_.count(property.name)) return;
    if (property.type == PropertyType::SPRITEFRAME) {
        animationManager_->setObject(property.object.get(), node, property.name);
    } else {
        animationManager_->setBaseValue(property.value, node, property.name);
    }
}

// Reads an included file with a nested reader and merges its results into this one. Nothing is
// merged on failure, and the failure recorded here ends the including load too.
Node* CCBReader::readSubFile(const std::string& file) {
    // The main file is at depth 0, so sub-files may nest 8 deep. A file that includes itself ends
    // here if no other cap stops it sooner.
    if (subFileDepth_ + 1 > kCCBMaxSubFileDepth) {
        fail("sub-files nest too deep");
        return nullptr;
    }
    auto reader = ccbAdoptNew(new CCBReader(this));
    reader->subFileDepth_ = subFileDepth_ + 1;
    // Sharing the tally makes the caps on bytes, nodes and keyframes hold for the load as a whole.
    // It has to be set, with the depth, before the read begins.
    reader->tally_ = tally_;
    const std::string path = resourcePath(file);
    Node* node = reader->readNodeGraphFromFile(path.c_str(), owner_, animationManager_->getRootContainerSize());
    if (!node) {
        // Each level adds its file name, so a fault two files down reads "in a.ccbi: in b.ccbi:"
        // and then the reason.
        fail("in " + ccbPublishedName(path) + ": " + reader->lastError_);
        return nullptr;
    }
    // The nested reader goes away at the end of this method. Its managers are copied over so that
    // the outermost finishRead can attach and start them.
    for (auto& entry : reader->readManagers_) readManagers_.push_back(entry);
    // Names, nodes and events are appended list by list in the same order, so entries that matched
    // by index in the sub-file still match here.
    ownerCallbackNames_.insert(ownerCallbackNames_.end(), reader->ownerCallbackNames_.begin(),
                               reader->ownerCallbackNames_.end());
    ownerCallbackNodes_.pushBack(reader->ownerCallbackNodes_);
    ownerCallbackControlEvents_.insert(ownerCallbackControlEvents_.end(), reader->ownerCallbackControlEvents_.begin(),
                                       reader->ownerCallbackControlEvents_.end());
    ownerOutletNames_.insert(ownerOutletNames_.end(), reader->ownerOutletNames_.begin(),
                             reader->ownerOutletNames_.end());
    ownerOutletNodes_.pushBack(reader->ownerOutletNodes_);
    return node;
}

// Finds the frame for a sheet and file, or returns null for an empty file name or an image that
// does not load. A null frame does not fail the load.
cocos2d::SpriteFrame* CCBReader::spriteFrameFor(const std::string& sheet, const std::string& file) {
    if (file.empty()) return nullptr;
    if (sheet.empty()) {
        cocos2d::Texture2D* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(resourcePath(file));
        if (!texture) return nullptr;
        // With no sheet, the frame covers the whole image, from the origin to the texture's
        // content size.
        return cocos2d::SpriteFrame::createWithTexture(texture, cocos2d::Rect(cocos2d::Vec2::ZERO, texture->getContentSize()));
    }
    const std::string sheetPath = resourcePath(sheet);
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    // The insert reports true only for a path new to the set, so this reader asks for each sheet
    // once, however many frames it takes from it.
    if (loadedSheets_.insert(sheetPath).second) cache->addSpriteFramesWithFile(sheetPath);
    return cache->getSpriteFrameByName(file);
}

} // namespace cocosbuilder
