// Reflection of the water scripts: field keys exactly as scenes and templates write them.
#include "platform/audio/AudioClip.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Template.h"
#include "water/FloatingObject.h"
#include "water/Water.h"
#include "water/WaterDetector.h"

namespace dino {

DINO_ENUM(Water::Type, Animation, Interaction);
DINO_ENUM(Water::Shape, Rectangle, BottomEllipse, RightHalfBottomEllipse, LeftHalfBottomEllipse, TopEllipse);

DINO_REGISTER(Water, Script) {
    t.Field("_Type", &Water::_Type);
    t.Field("_Shape", &Water::_Shape);
    t.Field("_Color", &Water::_Color);
    t.Field("_Size", &Water::_Size);
    t.Field("_EdgeCount", &Water::_EdgeCount);
    t.Field("_MaxActiveNodes", &Water::_MaxActiveNodes);
    t.Field("_Tension", &Water::_Tension);
    t.Field("_Damping", &Water::_Damping);
    t.Field("_Spread", &Water::_Spread);
    // Settling runs only up to one pusher per ten nodes: with 51 nodes, 5 pushers settle at build
    // time and 6 make SettleIdleWaves return at once.
    t.Field("_IdleWaveNum", &Water::_IdleWaveNum);
    t.Field("_IdleWaveForce", &Water::_IdleWaveForce);
    t.Field("_IdleWavesSpeed", &Water::_IdleWavesSpeed);
    t.Field("_Splash", &Water::_Splash);
    // Compared with a random draw after the node has been pushed, so the rate thins out particles
    // and sound but leaves the waves alone.
    t.Field("_SplashRate", &Water::_SplashRate);
    t.Field("_SplashAudio", &Water::_SplashAudio);
    t.Field("_IntoWaterAudio", &Water::_IntoWaterAudio);
    t.Field("_VelocityScale", &Water::_VelocityScale);
    // Splash multiplies the velocity by 0.1 and by the scale, then clamps it to 0.05 of this: with
    // 30 and scale 1, a fall at 20 gives 2 and is cut to 1.5.
    t.Field("_MaxVelocity", &Water::_MaxVelocity);
    t.Field("_UsePhysics", &Water::_UsePhysics);
    t.Field("_Drag", &Water::_Drag);
    t.Field("_AngularDrag", &Water::_AngularDrag);
    t.Field("_UserScript", &Water::_UserScript);
    // Array lengths follow _EdgeCount: 50 segments mean 51 entries per node array and 102 in
    // _Vectors. A changed count needs a rebuild before the arrays fit again.
    t.Field("_NodeXs", &Water::_NodeXs);
    t.Field("_NodeYs", &Water::_NodeYs);
    t.Field("_Velocities", &Water::_Velocities);
    t.Field("_Accelerations", &Water::_Accelerations);
    t.Field("_Tops", &Water::_Tops);
    t.Field("_Bottoms", &Water::_Bottoms);
    t.Field("_Vectors", &Water::_Vectors);
    // Stays empty for shapes other than TopEllipse.
    t.Field("_ColliderPoints", &Water::_ColliderPoints);
    t.Field("m_Gravity", &Water::m_Gravity);
    t.Field("m_NodeCount", &Water::m_NodeCount);
    t.Field("m_NodeFrom", &Water::m_NodeFrom);
    t.Field("m_NodeTo", &Water::m_NodeTo);
    t.Field("m_MinX", &Water::m_MinX);
    t.Field("m_MaxX", &Water::m_MaxX);
    t.Field("m_EdgeUnit", &Water::m_EdgeUnit);
    t.Field("m_LastWaterAudioTime", &Water::m_LastWaterAudioTime);
    t.Field("m_IdleWaveCounter", &Water::m_IdleWaveCounter);
    t.Field("m_LastIdleWaveColumn", &Water::m_LastIdleWaveColumn);
    // Replaces the "Trigger" children, so references to earlier detectors do not survive it. Below
    // 5 segments it logs an error and returns before touching anything.
    t.Method("CreateWater", &Water::CreateWater);
    t.Method("Init", &Water::Init);
}

DINO_REGISTER(FloatingObject, Script) {
    t.Field("_Center", &FloatingObject::_Center);
    t.Field("_Size", &FloatingObject::_Size);
    t.Field("_Density", &FloatingObject::_Density);
    // The key is data: correcting its spelling would stop it matching what scenes already hold.
    t.Field("_SinikDepth", &FloatingObject::_SinikDepth);
    t.Field("_FixRotation", &FloatingObject::_FixRotation);
}

DINO_REGISTER(WaterDetector, Script) {}

}  // namespace dino
