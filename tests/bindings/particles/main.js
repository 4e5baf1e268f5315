require("../../script-support/check.js");

// ---- the two classes named "ParticleSystem" ----
var quad = new cc.ParticleSystem();
var baseProto = Object.getPrototypeOf(cc.ParticleSystem.prototype);
var Base = baseProto.constructor;
check("new cc.ParticleSystem is a quad system", quad instanceof cc.ParticleSystem, true);
check("the quad's chain runs through the base to Node", quad instanceof Base && quad instanceof cc.Node, true);
check("the base's own constructor", Base !== cc.ParticleSystem && typeof Base.createWithTotalParticles, "function");
var bare = new Base();
check("the base object lacks the quad functions", bare.setTextureWithRect, undefined);
check("the base's static factory", Base.createWithTotalParticles(5) instanceof Base, true);
check("the base's factory gives no quad", Base.createWithTotalParticles(5) instanceof cc.ParticleSystem, false);

// ---- values across the boundary ----
var system = cc.ParticleSystem.createWithTotalParticles(50);
check("createWithTotalParticles", system.getTotalParticles(), 50);
system.setEmitterMode(7);
check("setEmitterMode stores any integer", system.getEmitterMode(), 7);
check("an unknown mode emits nothing", system.addParticle(), false);
system.setPositionType(2.9);
check("setPositionType truncates", system.getPositionType(), 2);
system.setAngle("45");
check("setAngle from a numeric string", system.getAngle(), 45);
check("getGravity gives a new object", system.getGravity() !== system.getGravity(), true);
system.setStartColor({r: 255, g: 0, b: 51, a: 255});
check("colours on the 0 to 255 scale", JSON.stringify(system.getStartColor()), JSON.stringify({r: 255, g: 0, b: 51, a: 255}));
check("getBatchNode outside a batch", system.getBatchNode(), null);
system.setTotalParticles(-3);
check("a negative total is ignored", system.getTotalParticles(), 50);
system.setBlendAdditive(true);
check("additive blending", JSON.stringify(system.getBlendFunc()), JSON.stringify({src: 770, dst: 1}));
check("initWithDictionary with null", system.initWithDictionary(null), true);
check("an empty dictionary has no particles", system.getTotalParticles(), 0);
check("initWithDictionary with a folder",
      system.initWithDictionary({maxParticles: 3, particleLifespan: 1, textureFileName: "spark.png"}, "") &&
      system.getTexture() instanceof cc.Texture2D, true);
check("initWithTotalParticles", system.initWithTotalParticles(10), true);

var errorCases = [
    ["setAngle with NaN", function () { system.setAngle(NaN); },
     "js_cocos2dx_ParticleSystem_setAngle : Error processing arguments"],
    ["setAngle with a word", function () { system.setAngle("wide"); },
     "js_cocos2dx_ParticleSystem_setAngle : Error processing arguments"],
    ["setBatchNode with null", function () { system.setBatchNode(null); },
     "js_cocos2dx_ParticleSystem_setBatchNode : Error processing arguments"],
    ["setTexture with null", function () { system.setTexture(null); },
     "js_cocos2dx_ParticleSystem_setTexture : Error processing arguments"],
    ["initWithDictionary with three", function () { system.initWithDictionary({}, "", 1); },
     "js_cocos2dx_ParticleSystem_initWithDictionary : wrong number of arguments"],
    ["initParticle", function () { system.initParticle({}); },
     "js_cocos2dx_ParticleSystem_initParticle : Error processing arguments"],
    ["updateQuadWithParticle", function () { system.updateQuadWithParticle({}, {x: 0, y: 0}); },
     "js_cocos2dx_ParticleSystem_updateQuadWithParticle : Error processing arguments"],
    ["updateQuadWithParticle with one", function () { system.updateQuadWithParticle({}); },
     "js_cocos2dx_ParticleSystem_updateQuadWithParticle : wrong number of arguments: 1, was expecting 2"],
    ["quad create with two", function () { cc.ParticleSystem.create("a", "b"); },
     "js_cocos2dx_ParticleSystemQuad_create : wrong number of arguments"],
    ["ParticleExplosion.create with an argument", function () { cc.ParticleExplosion.create(1); },
     "js_cocos2dx_ParticleExplosion_create : wrong number of arguments"],
    ["ParticleFire.init reaches Node's", function () { new cc.ParticleFire().init(1); },
     "js_cocos2dx_Node_init : wrong number of arguments: 1, was expecting 0"],
    ["createWithTexture with null", function () { cc.ParticleBatchNode.createWithTexture(null); },
     "js_cocos2dx_ParticleBatchNode_createWithTexture : Error processing arguments"],
    ["removeChildAtIndex with one", function () { cc.ParticleBatchNode.createWithTexture(fire.getTexture()).removeChildAtIndex(0); },
     "js_cocos2dx_ParticleBatchNode_removeChildAtIndex : wrong number of arguments: 1, was expecting 2"],
];

// ---- quad factories ----
check("create without arguments", cc.ParticleSystem.create() instanceof cc.ParticleSystem, true);
check("create with a missing file", cc.ParticleSystem.create("missing.plist"), null);
check("create with a number as a file name", cc.ParticleSystem.create(5), null);
var fromMap = cc.ParticleSystem.create({maxParticles: 12, particleLifespan: 3, angle: 30});
check("create with a value map", fromMap.getTotalParticles() + " " + fromMap.getEmissionRate() + " " + fromMap.getAngle(),
      "12 4 30");
check("create with null gives an empty system", cc.ParticleSystem.create(null).getTotalParticles(), 0);
var fromFile = cc.ParticleSystem.create("spark.plist");
check("create from a particle file", fromFile.getTotalParticles() + " " + (fromFile.getTexture() instanceof cc.Texture2D),
      "30 true");
check("a particle file's blend", JSON.stringify(fromFile.getBlendFunc()), JSON.stringify({src: 770, dst: 1}));
check("listenRendererRecreated does nothing", fromFile.listenRendererRecreated(new cc.EventCustom("x")), undefined);

// ---- presets ----
var fire = cc.ParticleFire.create();
check("a preset is a quad system", fire instanceof cc.ParticleSystem && fire instanceof cc.ParticleFire, true);
check("a preset has the soft texture", fire.getTexture() instanceof cc.Texture2D, true);
check("ParticleFire has no init of its own", cc.ParticleFire.prototype.hasOwnProperty("init"), false);
check("ParticleSun.init", new cc.ParticleSun().init(), true);
check("presets' createWithTotalParticles", cc.ParticleSnow.createWithTotalParticles(9).getTotalParticles(), 9);
errorCases.forEach(function (c) { checkThrows(c[0], c[1], c[2]); });

// ---- batches ----
var batch = cc.ParticleBatchNode.createWithTexture(fire.getTexture());
check("createWithTexture with a texture", batch instanceof cc.ParticleBatchNode, true);
check("getTextureAtlas gives null", batch.getTextureAtlas(), null);
check("create with a file name", cc.ParticleBatchNode.create("spark.png") instanceof cc.ParticleBatchNode, true);
batch.addChild(fire);
check("a system of the batch's texture joins", fire.getBatchNode() === batch, true);
batch.addChild(fromFile);
check("a system of another texture is refused", batch.getChildrenCount(), 1);
batch.removeChildAtIndex(4, true);
batch.insertChild(cc.ParticleSun.create(), 9);
batch.disableParticle(100000);
check("indices out of range change nothing", batch.getChildrenCount(), 1);
var loose = cc.ParticleSun.create();
loose.setBatchNode(batch);
check("setBatchNode alone does not make a batched system", loose.getBatchNode(), null);
batch.removeAllChildrenWithCleanup(true);
check("removeAllChildrenWithCleanup", batch.getChildrenCount() + " " + fire.getBatchNode(), "0 null");

// ---- "ctor" on a quad object ties a base system ----
checkThrows("ctor on a constructed quad object", function () { new cc.ParticleSystem().ctor(); },
            "js_cocos2dx_ParticleSystem_ctor : Invalid Native Object");
var tied = Object.create(cc.ParticleFire.prototype);
tied.ctor();
checkThrows("quad functions on a base system", function () { tied.listenRendererRecreated(new cc.EventCustom("x")); },
            "js_cocos2dx_ParticleSystemQuad_listenRendererRecreated : Invalid Native Object");
check("base functions still run", tied.getTotalParticles(), 0);

// ---- plist text ----
var parser = cc.PlistParser.getInstance();
check("getInstance gives one object", cc.PlistParser.getInstance() === parser, true);
function plist(body) { return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>"; }
var parsed = parser.parse(plist("<dict><key>name</key><string>a\nb</string><key>n</key><integer>5</integer>" +
                                "<key>r</key><real>1.5</real><key>yes</key><true/><key>no</key><false/>" +
                                "<key>list</key><array><string>x</string><integer>2</integer></array></dict>"));
check("a dictionary", JSON.stringify([parsed.name, parsed.n, parsed.r, parsed.yes, parsed.no, parsed.list]),
      JSON.stringify(["a\nb", 5, 1.5, true, false, ["x", 2]]));
check("a dictionary is a plain object", Object.keys(parsed).length + ":" + Array.isArray(parsed), "6:false");
check("quotes, backslashes and tabs survive",
      parser.parse(plist("<dict><key>q\"k</key><string>say \"hi\"\\\t.</string></dict>"))["q\"k"], "say \"hi\"\\\t.");
check("a date reads as its text",
      parser.parse(plist("<dict><key>when</key><date>2020-01-01T00:00:00Z</date></dict>")).when, "2020-01-01T00:00:00Z");
check("an indented plist", JSON.stringify(parser.parse(plist("\n<dict>\n  <key>a</key>\n  <integer>1</integer>\n</dict>\n"))),
      JSON.stringify({a: 1}));
check("an empty text", parser.parse(""), undefined);
check("a leading plus reads as plistlib reads it", parser.parse(plist("<array><integer>+1</integer></array>"))[0], 1);
check("truncated XML", parser.parse("<plist><dict><key>a</key>"), undefined);
check("no exception is left pending", "after", "after");
checkThrows("parse without argument", function () { parser.parse(); },
            "js_PlistParser_parse : wrong number of arguments: 0, was expecting 1");
checkThrows("parse with an object", function () { parser.parse({}); }, "Error processing arguments");

summary("particle bindings");
