// The humanoid: a skeleton of hip, torso, head and two-segment limbs, posed per
// frame from the strip's pose and the frame's phase, then drawn back to front
// (far limbs darker) with outlines and bevel shading. Faces point right; the
// game mirrors sprites for the other way.
#include "tools/datagen/FigureArt.h"

#include <cmath>
#include <cstring>

#include "tools/datagen/Brush.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// Lengths are in layout units, with y growing downwards, and angles are in radians. In each pair,
// index 0 is the near limb and index 1 the far one. PoseSkeleton starts from these defaults, so a
// pose sets only what differs from a plain standing figure.
struct Skeleton {
    // With two leg segments of 10 units each, a hip at y = 50 puts the ankles near y = 70 and the
    // soles close to 72, the line about which Frame::At scales.
    Vec2 hip{40, 50};
    float lean = 0;      // torso angle from upright, + forward
    float headTilt = 0;  // + looks down
    // Measured from straight down, positive forward.
    float leg[2] = {0.1f, -0.1f};
    // Subtracted from the leg's angle to get the shin's, so a positive value folds the shin
    // backwards.
    float knee[2] = {0.05f, 0.05f};
    // Measured like the legs: 0 hangs down, kPi / 2 points forward, and kPi or -kPi points
    // straight up.
    float arm[2] = {0.25f, -0.2f};
    // Added to the arm's angle to get the forearm's, so a positive value bends the forearm forward
    // and up, the opposite sense to the knee.
    float elbow[2] = {0.3f, 0.3f};
    float spin = 0;      // whole figure, about its middle
    Vec2 shift{0, 0};    // after the spin
    float squash = 1;    // vertical scale about the feet
    bool back = false;   // seen from behind (climbing, entering a door)
    bool xEyes = false;  // stunned or dead
    bool closedEyes = false;
    // Moves the wing tips: as y grows downwards, a positive value lowers them and a negative one
    // raises them. It has an effect only for a look with wings.
    float wingPhase = 0;
    float flipX = 1;  // across the figure's middle: a turn passes through -1..1
};

// The width of a turning figure: it narrows, passes edge on and comes out
// facing the other way on the strip's last frames.
float TurnScale(int frame, int frames) {
    // The +1 in both terms keeps k strictly between 0 and 1, so neither full-width view appears.
    // With three frames k is 0.25, 0.5 and 0.75, and the scale is about 0.8, -0.3 and -0.8. The
    // floor of 0.3 stops the figure from vanishing when edge on.
    const float k = float(frame + 1) / float(frames + 1);
    const float c = std::cos(3.14159265f * k);
    return (k < 0.5f ? 1.0f : -1.0f) * (0.3f + 0.7f * std::fabs(c));
}

// Angle 0 gives (0, -1), up on the canvas, and a positive angle tips towards +x, the way the
// figure faces.
Vec2 Up(float a) {
    return {std::sin(a), -std::cos(a)};
}
// Angle 0 gives (0, 1), and the direction swings forward as the angle grows, so kPi / 2 is level
// and kPi is overhead.
Vec2 Down(float a) {
    return {std::sin(a), std::cos(a)};
}

// Smoothstep: 0, 0.5 and 1 map to themselves, and the slope is zero at both ends, so a move starts
// and stops gently. It expects t within 0..1.
float Ease(float t) {
    return t * t * (3 - 2 * t);
}

// The skeleton for a pose at phase t (0..1 over the strip) and frame number.
Skeleton PoseSkeleton(Pose pose, float t, int frame, int frames) {
    Skeleton s;
    // The caller passes t = frame / frames, so the last frame stops one step short of a full
    // circle and a looping strip does not show the same phase twice in a row.
    const float p = 2 * kPi * t;
    // Unlike t, this reaches exactly 1 on the final frame, which suits moves that end rather than
    // loop. A single-frame strip gets 1, the end of the move, and avoids a division by zero.
    const float last = frames > 1 ? float(frame) / float(frames - 1) : 1.0f;
    switch (pose) {
        case Pose::Stand:
        case Pose::Idle:
            s.arm[0] = 0.15f;
            s.arm[1] = -0.15f;
            break;
        case Pose::Carried:
            // Limp and on its side, limbs dangling.
            s.spin = kPi / 2;
            s.shift = {0, 6};
            s.xEyes = true;
            // Angles are relative to the unturned body. With the whole figure turned a quarter,
            // limbs set near kPi / 2 come out close to vertical, so they seem to hang.
            s.arm[0] = s.arm[1] = kPi / 2 + 0.3f * frame;
            s.leg[0] = s.leg[1] = kPi / 2 - 0.3f;
            s.knee[0] = s.knee[1] = 0.4f;
            break;
        case Pose::Bounce:
            // Flung up head first, arms and legs trailing.
            s.spin = -0.5f - 0.4f * frame;
            s.xEyes = true;
            s.arm[0] = 2.8f;
            s.arm[1] = -2.8f;
            s.leg[0] = 0.6f;
            s.leg[1] = -0.6f;
            s.knee[0] = s.knee[1] = 0.2f;
            break;
        case Pose::Turn:
            // The turn is done wholly by the horizontal scale in Frame::At; the skeleton itself
            // hardly changes.
            s.flipX = TurnScale(frame, frames);
            s.arm[0] = 0.3f;
            s.arm[1] = -0.3f;
            break;
        case Pose::HoldLow:
            // Bracing a great weight on the shoulders, knees bent.
            s.hip.y += 5;
            s.leg[0] = 0.5f;
            s.leg[1] = -0.5f;
            s.knee[0] = s.knee[1] = 0.9f;
            s.arm[0] = kPi - 0.5f;
            s.arm[1] = -kPi + 0.5f;
            s.elbow[0] = s.elbow[1] = -2.0f;
            s.headTilt = 0.3f;
            s.closedEyes = true;
            break;
        case Pose::HoldHigh:
            // The weight pushed up at arm's length.
            s.leg[0] = 0.3f;
            s.leg[1] = -0.3f;
            s.arm[0] = kPi - 0.15f;
            s.arm[1] = -kPi + 0.15f;
            s.elbow[0] = s.elbow[1] = 0.05f;
            s.headTilt = -0.4f;
            break;
        case Pose::Shake:
            // The arm switches between two angles, 2.05 on even frames and 2.75 on odd ones,
            // rather than following the phase.
            s.arm[0] = 2.4f + 0.35f * (frame % 2 ? 1.0f : -1.0f);
            s.elbow[0] = 1.4f;
            s.arm[1] = -0.3f;
            s.lean = 0.12f;
            s.headTilt = 0.15f;
            break;
        case Pose::Call:
            // A hand at the mouth, the other waving.
            s.arm[0] = 2.3f;
            s.elbow[0] = 2.2f;
            s.arm[1] = -2.4f - 0.4f * frame;
            s.elbow[1] = -0.4f;
            s.headTilt = -0.35f;
            break;
        case Pose::Kiss:
            s.lean = 0.3f + 0.1f * frame;
            s.arm[0] = 1.4f;
            s.arm[1] = 1.1f;
            s.elbow[0] = s.elbow[1] = 0.8f;
            s.closedEyes = true;
            s.leg[1] = -0.4f;
            s.knee[1] = 0.8f;
            break;
        case Pose::Ride:
        case Pose::Steal:
            // Clinging to a back: knees drawn up, arms reaching forward and down.
            s.hip.y -= 6;
            s.lean = 0.5f;
            s.leg[0] = 1.3f;
            s.leg[1] = 1.0f;
            s.knee[0] = s.knee[1] = 1.8f;
            // Stealing flips both arms between two positions on odd and even frames, while riding
            // moves only the near arm, by 0.2 a frame.
            s.arm[0] = 1.2f + (pose == Pose::Steal ? 0.5f * (frame % 2) : 0.2f * frame);
            s.arm[1] = 0.9f - (pose == Pose::Steal ? 0.4f * (frame % 2) : 0.0f);
            s.elbow[0] = s.elbow[1] = 0.9f;
            break;
        case Pose::Drop:
        case Pose::AfterDrop: {
            // One depth k drives both poses. The drop sinks from 0.6 to 1, lowering the hip by 7.2
            // to 12 units. The recovery runs from 0.8 down to 0.2, so it begins a little above the
            // lowest point and stops short of standing.
            const float k = pose == Pose::Drop ? 0.6f + 0.4f * last : 0.8f - 0.6f * last;
            s.hip.y += 12 * k;
            s.leg[0] = 1.1f * k;
            s.leg[1] = -0.4f * k;
            s.knee[0] = s.knee[1] = 2.0f * k;
            s.arm[0] = 0.9f * k + 0.15f;
            s.arm[1] = -0.5f * k;
            s.closedEyes = pose == Pose::Drop;
            break;
        }
        case Pose::Charge:
            s.lean = 0.95f;
            s.headTilt = 0.2f;
            s.hip.y += 3;
            // Both legs swing about -0.2 instead of 0, which keeps the feet trailing behind the
            // body that leans far forward.
            s.leg[0] = 0.7f * std::sin(p) - 0.2f;
            s.leg[1] = -0.7f * std::sin(p) - 0.2f;
            s.knee[0] = s.knee[1] = 0.6f;
            s.arm[0] = -0.9f;
            s.arm[1] = -1.2f;
            break;
        case Pose::Cast:
            // The term in last raises the arm steadily over the strip, and the small sine adds a
            // tremble on top.
            s.arm[0] = 1.6f + 1.0f * last + 0.15f * std::sin(p);
            s.elbow[0] = 0.3f;
            s.arm[1] = 1.2f + 0.4f * last;
            s.elbow[1] = 0.9f;
            s.headTilt = -0.2f;
            break;
        case Pose::Roar:
            s.hip.y += 3;
            s.leg[0] = 0.5f;
            s.leg[1] = -0.5f;
            s.knee[0] = s.knee[1] = 0.5f;
            s.arm[0] = 2.0f + 0.3f * last;
            s.arm[1] = -2.0f - 0.3f * last;
            s.elbow[0] = -0.6f;
            s.elbow[1] = 0.6f;
            s.headTilt = -0.5f;
            s.lean = -0.1f;
            break;
        case Pose::Vomit:
            s.lean = 0.35f + 0.1f * frame;
            s.headTilt = 0.35f;
            s.arm[0] = 0.6f;
            s.arm[1] = 0.4f;
            s.elbow[0] = s.elbow[1] = 1.2f;
            break;
        case Pose::Emerge:
            // Scaling is about the feet, so the figure grows upwards from 0.55 of its height to
            // the whole of it.
            s.squash = 0.55f + 0.45f * last;
            s.arm[0] = 2.6f;
            s.arm[1] = -2.6f;
            s.wingPhase = -1.0f + frame;
            break;
        case Pose::Burning:
            s.hip.y -= 4 + 2 * frame;
            s.arm[0] = 2.7f;
            s.arm[1] = -2.7f;
            s.elbow[0] = s.elbow[1] = 0.2f;
            s.leg[0] = 0.25f;
            s.leg[1] = -0.25f;
            s.knee[0] = s.knee[1] = 0.5f;
            break;
        case Pose::Landing:
            // Squash and hip recover together: frames 0, 1 and 2 give 0.75, 0.9 and 1.05 of the
            // height, with the hip 6, 3 and 0 units low. The values are tied to the frame number,
            // not to the strip's length.
            s.squash = 0.75f + 0.15f * frame;
            s.hip.y += 6 - 3 * frame;
            s.leg[0] = 0.8f;
            s.leg[1] = -0.8f;
            s.knee[0] = s.knee[1] = 1.4f;
            s.arm[0] = 1.7f;
            s.arm[1] = -1.7f;
            break;
        case Pose::Arise: {
            // The bones pull together: the figure grows from a crouch to its height.
            const float k = 0.35f + 0.65f * float(frame + 1) / float(frames);
            s.squash = k;
            s.leg[0] = 0.6f * (1 - k) + 0.1f;
            s.leg[1] = -0.6f * (1 - k) - 0.1f;
            s.knee[0] = s.knee[1] = 2.2f * (1 - k);
            s.arm[0] = 0.8f + 1.2f * (1 - k);
            s.arm[1] = -0.8f - 1.2f * (1 - k);
            s.headTilt = 0.5f * (1 - k);
            break;
        }
        case Pose::Collapse: {
            // Dividing by frames + 1 leaves out both ends, the untouched figure and the full
            // collapse. Four frames give 0.2, 0.4, 0.6 and 0.8, so the height falls from 0.87 to
            // 0.48.
            const float k = float(frame + 1) / float(frames + 1);
            s.squash = 1.0f - 0.65f * k;
            s.spin = -0.35f * k;
            s.xEyes = true;
            s.knee[0] = s.knee[1] = 1.8f * k;
            s.arm[0] = 0.2f + 1.5f * k;
            s.arm[1] = -0.2f - 1.8f * k;
            s.headTilt = 0.6f * k;
            break;
        }
        // The ghost poses here leave the legs alone, because PaintHumanoid draws a trailing wisp
        // in their place.
        case Pose::GhostBlow:
            s.hip.y -= 4;
            s.arm[0] = 1.6f;
            s.arm[1] = 1.3f;
            s.elbow[0] = s.elbow[1] = 0.3f;
            s.lean = 0.2f + 0.1f * frame;
            break;
        case Pose::GhostStunned:
            s.hip.y -= 2;
            s.spin = 0.35f * (frame % 2 ? 1.0f : -1.0f);
            s.xEyes = true;
            s.arm[0] = 2.2f;
            s.arm[1] = -2.2f;
            break;
        case Pose::Walk:
        case Pose::Run:
        case Pose::Push: {
            const float amp = pose == Pose::Run ? 0.75f : 0.55f;
            s.leg[0] = amp * std::sin(p);
            s.leg[1] = -amp * std::sin(p);
            // Each knee bends most shortly before its leg is furthest back, thanks to the lead of
            // 0.6, and keeps a slight bend of 0.2 for the rest of the stride. The opposite signs
            // put the two legs half a cycle apart.
            s.knee[0] = 0.2f + 0.8f * std::max(0.0f, -std::sin(p + 0.6f));
            s.knee[1] = 0.2f + 0.8f * std::max(0.0f, std::sin(p + 0.6f));
            s.arm[0] = -0.7f * std::sin(p);
            s.arm[1] = 0.7f * std::sin(p);
            s.elbow[0] = s.elbow[1] = pose == Pose::Run ? 1.2f : 0.5f;
            // The hip is highest, by 2 units, when the legs pass each other (sine 0) and lowest
            // when they are furthest apart, so it bobs twice in a cycle.
            s.hip.y -= 2.0f * std::fabs(std::cos(p));
            s.lean = pose == Pose::Run ? 0.25f : 0.08f;
            // Pushing keeps the knees and the bob of the walk but replaces lean, arms and legs, so
            // this block has to stay after the shared assignments.
            if (pose == Pose::Push) {
                s.lean = 0.7f;
                s.hip.x -= 6;
                s.arm[0] = s.arm[1] = 1.9f;
                s.elbow[0] = s.elbow[1] = 0.3f;
                s.leg[0] = -0.2f + 0.45f * std::sin(p);
                s.leg[1] = -0.2f - 0.45f * std::sin(p);
            }
            break;
        }
        case Pose::Rise:
        case Pose::Jump:
        case Pose::Cheer:
            s.leg[0] = 0.7f;
            s.knee[0] = 1.4f;
            s.leg[1] = -0.1f;
            s.knee[1] = 0.6f;
            s.arm[0] = 2.6f + 0.2f * frame;
            s.arm[1] = -2.4f;
            s.elbow[0] = s.elbow[1] = 0.2f;
            s.hip.y -= 4;
            // Cheering starts from the jump and overrides its limbs. Its extra hop follows half a
            // sine wave: nothing on the first frame and up to 4 units halfway through.
            if (pose == Pose::Cheer) {
                s.hip.y -= 4 * std::sin(kPi * t);
                s.arm[0] = 2.8f;
                s.arm[1] = -2.8f;
                s.leg[0] = 0.2f;
                s.leg[1] = -0.2f;
                s.knee[0] = s.knee[1] = 0.3f;
            }
            break;
        case Pose::Fall:
            s.leg[0] = 0.3f;
            s.leg[1] = -0.35f;
            s.knee[0] = 0.6f;
            s.knee[1] = 0.2f;
            s.arm[0] = 2.3f + 0.3f * std::sin(p);
            s.arm[1] = -2.3f - 0.3f * std::sin(p);
            s.elbow[0] = s.elbow[1] = 0.5f;
            break;
        case Pose::ClimbStill:
        case Pose::Climb:
        case Pose::RopeStill:
        case Pose::RopeClimb:
        case Pose::RopeSlide:
        case Pose::Hang: {
            // Hanging is the one pose of this group seen from the side.
            s.back = pose != Pose::Hang;
            // Half a frame into the cycle, so that no frame of a climb is the still pose.
            const float w = (pose == Pose::Climb || pose == Pose::RopeClimb)
                                ? std::sin(p + kPi / std::max(1, frames))
                                : 0.0f;
            const bool rope = pose == Pose::RopeStill || pose == Pose::RopeClimb || pose == Pose::RopeSlide;
            // Adding the same w term to both arms turns them the same way. Off the rope, w = 1
            // brings the near arm to kPi, straight up, while the far arm opens to 0.7 from the
            // vertical; w = -1 swaps them.
            s.arm[0] = kPi - (rope ? 0.15f : 0.35f) + 0.35f * w;
            s.arm[1] = -kPi + (rope ? 0.15f : 0.35f) + 0.35f * w;
            s.elbow[0] = s.elbow[1] = 0.3f;
            // The sign of w chooses which leg lifts: positive raises the near one, negative the
            // far one, and the other stays at its rest angle.
            s.leg[0] = 0.2f + 0.4f * std::max(0.0f, w);
            s.leg[1] = -0.2f - 0.4f * std::max(0.0f, -w);
            s.knee[0] = s.knee[1] = 0.3f + 0.5f * std::fabs(w);
            if (pose == Pose::Hang) {
                s.hip.y += 6;
                s.arm[0] = kPi - 0.25f;
                s.arm[1] = -kPi + 0.45f;
            }
            // The commas tie all three changes to the one condition. The body sinks 2 units a
            // frame while the arms spread.
            if (pose == Pose::RopeSlide) s.hip.y += 3 + 2 * frame, s.arm[0] -= 0.3f, s.arm[1] += 0.3f;
            break;
        }
        case Pose::Crouch:
        case Pose::CrouchDown:
        case Pose::StandUp: {
            float k = 1.0f;
            // The way down and the way up pass through different heights, and
            // neither shows the held crouch or the standing figure.
            if (pose == Pose::CrouchDown) k = Ease((frame + 0.7f) / frames);
            if (pose == Pose::StandUp) k = 1.0f - Ease((frame + 0.4f) / frames);
            s.hip.y += 11 * k;
            s.leg[0] = s.leg[1] = 1.5f * k;
            // At full depth the near thigh is almost level at 1.5 and the shin turns back to 1.5 -
            // 2.5 = -1, which folds the foot under the body. The hip drops 11 units to match, so
            // the foot stays near the ground.
            s.knee[0] = s.knee[1] = 2.5f * k;
            // Replaces the value just given to both legs, so that the far knee shows apart from
            // the near one.
            s.leg[1] = 1.2f * k;
            s.lean = 0.35f * k;
            s.arm[0] = 0.9f * k;
            s.arm[1] = 0.5f * k;
            break;
        }
        case Pose::Crawl:
            s.hip.y += 15;
            s.hip.x -= 8;
            s.lean = 1.35f;
            // Lean and tilt add up when the head is placed: 1.35 - 1.1 = 0.25, so the head stays
            // nearly upright although the torso is almost level.
            s.headTilt = -1.1f;
            s.leg[0] = 1.2f + 0.4f * std::sin(p);
            s.leg[1] = 1.2f - 0.4f * std::sin(p);
            s.knee[0] = s.knee[1] = 1.9f;
            s.arm[0] = 1.3f + 0.5f * std::sin(p);
            s.arm[1] = 1.3f - 0.5f * std::sin(p);
            s.elbow[0] = s.elbow[1] = 0.2f;
            break;
        case Pose::Throw:
        case Pose::Attack: {
            const float k = Ease(last);
            // The arm goes from -2.6, raised behind, to 1.4, forward. It passes 0 on the way, so
            // it swings down past the hip and not over the head. Three frames give -2.6, -0.6 and
            // 1.4.
            s.arm[0] = -2.6f + 4.0f * k;
            s.elbow[0] = 0.6f - 0.5f * k;
            s.lean = -0.1f + 0.3f * k;
            s.leg[0] = 0.35f;
            s.leg[1] = -0.3f;
            break;
        }
        case Pose::Whip: {
            // Four frames raising the arm behind, one overhead, one striking forward.
            static const float kArm[6] = {-0.6f, -1.4f, -2.2f, -2.8f, kPi, 1.5f};
            static const float kLean[6] = {0.0f, -0.08f, -0.15f, -0.2f, -0.05f, 0.3f};
            // A strip with more than six frames holds the strike instead of reading past the
            // tables.
            const int f = std::min(frame, 5);
            s.arm[0] = kArm[f];
            s.elbow[0] = f < 4 ? 0.5f : 0.1f;
            s.lean = kLean[f];
            s.leg[0] = 0.35f;
            s.leg[1] = -0.3f;
            break;
        }
        case Pose::Stunned:
        case Pose::Dead:
            s.spin = -kPi / 2;
            // After the quarter turn the body's axis lies at y = 48, the centre of the spin.
            // Moving it down 14 units brings it to 62, close to the ground line at 72.
            s.shift = {0, 14};
            s.xEyes = true;
            s.arm[0] = 1.0f + 0.3f * frame;
            s.arm[1] = -0.8f;
            s.leg[0] = 0.3f;
            s.leg[1] = -0.2f;
            break;
        case Pose::TumbleBack:
            // Turns the opposite way to Tumble and starts an eighth of a turn in, so the strip
            // does not open with an upright figure.
            s.spin = -p - kPi / 4;
            s.xEyes = true;
            s.leg[0] = -0.6f;
            s.knee[0] = 0.4f;
            s.arm[0] = -2.0f;
            s.arm[1] = 1.6f;
            break;
        case Pose::Tumble:
            s.spin = p;
            s.xEyes = true;
            s.leg[0] = 0.8f;
            s.knee[0] = 1.2f;
            s.arm[0] = 2.0f;
            s.arm[1] = -1.6f;
            break;
        case Pose::LookUp:
        case Pose::StartLookUp:
        case Pose::StopLookUp: {
            float k = 1.0f;
            // Same timing as the crouch: the moves into and out of the held pose show different
            // in-between stages, and LookUp itself keeps k at 1.
            if (pose == Pose::StartLookUp) k = Ease((frame + 0.7f) / frames);
            if (pose == Pose::StopLookUp) k = 1.0f - Ease((frame + 0.4f) / frames);
            s.headTilt = -0.6f * k;
            s.lean = -0.12f * k;
            s.arm[0] = 0.15f + 2.2f * k;
            s.elbow[0] = 1.8f * k;
            break;
        }
        case Pose::Teeter:
            s.lean = 0.35f;
            s.arm[0] = 1.6f + 1.2f * std::sin(p);
            // A shift of kPi reverses the sine, so as one arm angle grows the other shrinks and
            // the arms see-saw for balance.
            s.arm[1] = -1.8f + 1.2f * std::sin(p + kPi);
            s.leg[0] = 0.4f;
            s.leg[1] = -0.3f;
            s.closedEyes = true;
            break;
        case Pose::TurnToHang: {
            // From crouching at the edge to hanging below it, turning round.
            const float k = Ease(last);
            s.hip.y += 10 * (1 - k) + 6 * k;
            s.leg[0] = s.leg[1] = 1.4f * (1 - k);
            s.knee[0] = s.knee[1] = 2.0f * (1 - k) + 0.3f * k;
            // At k = 1 the arms stand at kPi - 0.3 and -kPi + 0.5 and the hip is 6 units low,
            // within a small step of the Hang pose, so the two strips join without a jump.
            s.arm[0] = 0.8f + (kPi - 0.8f - 0.3f) * k;
            s.arm[1] = -0.4f - (kPi - 0.4f - 0.5f) * k;
            s.lean = 0.4f * (1 - k);
            // Only the middle frame shows the back, frame 2 of five for example, which reads as
            // the figure turning round.
            s.back = frame == frames / 2;
            break;
        }
        case Pose::EnterDoor:
            s.back = true;
            s.leg[0] = 0.3f * std::sin(p);
            s.leg[1] = -0.3f * std::sin(p);
            // Shrinks the height by 8 percent a frame about the feet, which suggests walking away
            // into the door.
            s.squash = 1.0f - 0.08f * frame;
            break;
        case Pose::Wave:
            s.arm[0] = 2.5f + 0.4f * std::sin(p);
            s.elbow[0] = 0.6f;
            break;
        case Pose::Ghost:
            s.hip.y -= 3 + 2 * std::sin(p);
            s.arm[0] = 1.2f;
            s.arm[1] = 0.9f;
            s.elbow[0] = s.elbow[1] = 0.8f;
            s.leg[0] = 0.4f;
            s.leg[1] = 0.2f;
            s.knee[0] = s.knee[1] = 0.6f;
            break;
        case Pose::Dejected:
            s.headTilt = 0.6f;
            s.lean = 0.2f;
            s.arm[0] = 0.05f;
            s.arm[1] = -0.05f;
            s.hip.y += 1 + std::sin(p);
            s.closedEyes = true;
            break;
        case Pose::Flap:
            // Flying level, leaning into it.
            s.lean = 0.55f;
            s.leg[0] = 0.9f;
            s.leg[1] = 0.6f;
            s.knee[0] = s.knee[1] = 0.4f;
            s.arm[0] = 1.4f;
            s.arm[1] = 1.0f;
            s.wingPhase = std::sin(p + 1.0f);
            break;
        case Pose::Fly:
        case Pose::Swim:
            s.leg[0] = 0.3f;
            s.leg[1] = 0.1f;
            s.knee[0] = s.knee[1] = 0.7f;
            s.arm[0] = 0.8f + 0.3f * std::sin(p);
            s.arm[1] = -0.6f;
            // Hip and wings share one sine, so the body is highest when the wing tips are lowest,
            // as if each downstroke lifted it.
            s.hip.y -= 4 + 2 * std::sin(p);
            s.wingPhase = std::sin(p);
            break;
        case Pose::Special:
            s.arm[0] = 2.0f + 0.6f * last;
            s.arm[1] = -2.0f - 0.6f * last;
            s.elbow[0] = s.elbow[1] = 0.4f;
            s.headTilt = -0.3f;
            break;
        // A pose without a case of its own keeps the default standing skeleton.
        default:
            break;
    }
    return s;
}

// Carries what the drawing helpers need to get from layout units to canvas pixels. Positions go
// through At and thicknesses through R; a value that skips them would not follow the cell's size.
struct Frame {
    CellArea cell;
    float u;  // pixels per layout unit (a cell is 80 units)
    Skeleton s;
    float height;  // look.height
    // For a look of height 1, a squash of 0.5 moves a hip at (40, 50) to y = 72 - 22 * 0.5 = 61.
    // Without spin or shift, in a 160-pixel cell (u = 2) it lands 80 pixels right and 122 down
    // from the cell's corner.
    Vec2 At(Vec2 local) const {
        // Height and squash about the feet, then the spin about the middle.
        local.y = 72 + (local.y - 72) * height * s.squash;
        // Width follows height only slightly: a look of height 0.5 keeps 92.5 percent of its
        // width. A negative flipX mirrors the point about x = 40.
        local.x = 40 + (local.x - 40) * (0.85f + 0.15f * height) * s.flipX;
        // The shift is added after the rotation, so it moves along the cell's axes whatever the
        // spin.
        Vec2 q = Rotate(local - Vec2{40, 48}, s.spin) + Vec2{40, 48} + s.shift;
        return {cell.x + q.x * u, cell.y + q.y * u};
    }
    // Squash and flipX are left out, so limbs keep their thickness when the figure is pressed down
    // or seen edge on. Height counts for a fifth: 0.5 gives 0.9 of the radius.
    float R(float r) const { return r * u * (0.8f + 0.2f * height); }
};

// The hand is in layout units, so the weapon turns with the whole figure. Parts built on along
// also follow the forearm, while those with fixed offsets, such as the spear and the shotgun's
// barrel, keep their direction at any arm angle.
void DrawWeapon(Canvas& c, const Frame& f, Vec2 hand, float armAngle, int weapon) {
    const float o = f.R(1.2f);
    const Vec2 dir = Down(armAngle);
    // At right angles to the forearm: an arm hanging down gives (1, 0), pointing forward, and an
    // arm held forward gives (0, -1), pointing up.
    const Vec2 along = {dir.y, -dir.x};  // held across the hand, pointing forward-up
    switch (weapon) {
        case 1:  // club
            Taper(c, f.At(hand - along * 3), f.At(hand + along * 13), f.R(1.6f), f.R(3.6f), Rgb(0x8a5a30), o);
            break;
        case 2:  // shotgun
            Limb(c, f.At(hand - along * 4), f.At(hand + Vec2{-2, 2}), f.R(2.2f), Rgb(0x7a4a22), o);
            Limb(c, f.At(hand), f.At(hand + Vec2{16, -1}), f.R(1.4f), Rgb(0x505860), o);
            break;
        case 3:  // spear
            Limb(c, f.At(hand + Vec2{-12, 6}), f.At(hand + Vec2{16, -8}), f.R(1.0f), Rgb(0x9a6a3a), o);
            Poly(c, {f.At(hand + Vec2{15, -10}), f.At(hand + Vec2{23, -12}), f.At(hand + Vec2{17, -5})},
                 Rgb(0xc8c8d0), o);
            break;
        case 4:  // sword
            Limb(c, f.At(hand), f.At(hand + along * 18), f.R(1.6f), Rgb(0xd0d8e0), o);
            Limb(c, f.At(hand - Vec2{2, -2}), f.At(hand + Vec2{2, -2}), f.R(1.4f), Rgb(0xc09030), o);
            break;
        case 5:  // staff with an orb
            Limb(c, f.At(hand + Vec2{0, 14}), f.At(hand + Vec2{0, -18}), f.R(1.3f), Rgb(0x3a3050), o);
            // The glow goes under the orb, so the orb keeps a crisp edge.
            Glow(c, f.At(hand + Vec2{0, -20}), f.R(9), Rgb(0x80c0ff, 0.6f));
            Ball(c, f.At(hand + Vec2{0, -20}), f.R(3.5f), Rgb(0x60a0ff), o);
            break;
        case 6:  // trident
            Limb(c, f.At(hand + Vec2{0, 12}), f.At(hand + Vec2{0, -16}), f.R(1.1f), Rgb(0x403030), o);
            for (int k = -1; k <= 1; ++k)
                Limb(c, f.At(hand + Vec2{4.0f * k, -16}), f.At(hand + Vec2{4.0f * k, -23}), f.R(0.9f),
                     Rgb(0xc0c0c8), o);
            // Drawn after the prongs, across their lower ends at y = -16, to join them to the
            // shaft.
            Limb(c, f.At(hand + Vec2{-4, -16}), f.At(hand + Vec2{4, -16}), f.R(0.9f), Rgb(0xc0c0c8), o);
            break;
        case 7:  // mattock
            Limb(c, f.At(hand + Vec2{-2, 4}), f.At(hand + Vec2{6, -14}), f.R(1.2f), Rgb(0x8a5a30), o);
            Taper(c, f.At(hand + Vec2{-2, -16}), f.At(hand + Vec2{14, -10}), f.R(2.4f), f.R(0.8f),
                  Rgb(0x8890a0), o);
            break;
        default:
            break;
    }
}

// The centre and r are in layout units, while H and R hold the same head in pixels for the shapes
// that are tested point by point on the canvas.
void DrawHat(Canvas& c, const Frame& f, const Look& look, Vec2 head, float r) {
    const float o = f.R(1.2f);
    const Vec2 H = f.At(head);
    const float R = f.R(r);
    const Color hc = look.hatColor;
    // The larger of two distances is their overlap: the part of a slightly enlarged head circle
    // that lies above H.y - cut. Both grow and cut are in pixels, so callers convert them with f.R
    // first.
    auto dome = [&](float grow, float cut, Color col) {
        c.Shape(
            BoundsOf(H, H, R + grow + 2),
            [=](Vec2 p) { return std::max(SdCircle(p, H, R + grow), p.y - (H.y - cut)); }, col, o, Ink());
    };
    switch (look.hat) {
        case Hat::Miner:
            dome(f.R(1.5f), f.R(1.5f), hc);
            Limb(c, f.At(head + Vec2{-r - 1, -1.5f}), f.At(head + Vec2{r + 3, -1.5f}), f.R(1.3f),
                 Darker(hc, 0.2f), o);
            Glow(c, f.At(head + Vec2{r - 1, -r * 0.6f}), f.R(8), Rgb(0xfff0a0, 0.55f));
            Ball(c, f.At(head + Vec2{r - 1.5f, -r * 0.6f}), f.R(2.4f), Rgb(0xfff4b0), o);
            break;
        case Hat::HardHat:
            // The hard hat has its own yellow and ignores look.hatColor.
            dome(f.R(1.5f), f.R(3.0f), Rgb(0xf0c020));
            Limb(c, f.At(head + Vec2{-r - 2, -3}), f.At(head + Vec2{r + 2, -3}), f.R(1.2f), Rgb(0xd0a010), o);
            break;
        case Hat::Bandana:
            dome(f.R(0.8f), f.R(2.5f), hc);
            Limb(c, f.At(head + Vec2{-r, -2}), f.At(head + Vec2{-r - 6, 3}), f.R(1.4f), hc, o);
            Limb(c, f.At(head + Vec2{-r, -2}), f.At(head + Vec2{-r - 7, -1}), f.R(1.2f), hc, o);
            break;
        case Hat::Cap:
            dome(f.R(1.0f), f.R(2.0f), hc);
            Limb(c, f.At(head + Vec2{0, -2}), f.At(head + Vec2{r + 5, -1}), f.R(1.3f), Darker(hc, 0.2f), o);
            break;
        case Hat::Crown: {
            // The base sits one unit inside the top of the head, so no gap shows between crown and
            // skull.
            const float y = -r + 1;
            Poly(c,
                 {f.At(head + Vec2{-7, y}), f.At(head + Vec2{-7, y - 7}), f.At(head + Vec2{-3.5f, y - 3}),
                  f.At(head + Vec2{0, y - 8}), f.At(head + Vec2{3.5f, y - 3}), f.At(head + Vec2{7, y - 7}),
                  f.At(head + Vec2{7, y})},
                 Rgb(0xf0c030), o);
            Dot(c, f.At(head + Vec2{0, y - 2}), f.R(1.3f), Rgb(0xe02040));
            break;
        }
        case Hat::Turban:
            TurnedOval(c, f.At(head + Vec2{-1, -r + 1}), {f.R(r + 1), f.R(r * 0.7f)}, 0, hc, o);
            Dot(c, f.At(head + Vec2{3, -r + 1}), f.R(1.6f), Rgb(0x30c0a0));
            break;
        case Hat::Pith:
            dome(f.R(1.5f), f.R(2.5f), hc);
            TurnedOval(c, f.At(head + Vec2{0, -2.5f}), {f.R(r + 5), f.R(1.8f)}, 0, Darker(hc, 0.1f), o);
            break;
        case Hat::Beanie:
            dome(f.R(1.0f), f.R(1.5f), hc);
            Ball(c, f.At(head + Vec2{-1, -r - 2.5f}), f.R(2.5f), Lighter(hc, 0.4f), o);
            break;
        case Hat::Hood:
            c.Shape(
                BoundsOf(H, H, R * 1.5f),
                [=](Vec2 p) {
                    const float outer = SdCircle(p, H + Vec2{-R * 0.15f, -R * 0.05f}, R * 1.22f);
                    const float face = SdCircle(p, H + Vec2{R * 0.45f, R * 0.15f}, R * 0.8f);
                    // Negating the face circle cuts it out of the outer one. Its centre lies
                    // forward of the head's, so the opening is at the front and the cloth stays
                    // thick at the back.
                    return std::max(outer, -face);
                },
                hc, o, Ink());
            break;
        case Hat::Tophat:
            RoundBox(c, f.At(head + Vec2{0, -r - 5}), {f.R(6), f.R(6)}, f.R(1), hc, o);
            Limb(c, f.At(head + Vec2{-r - 1, -r + 1}), f.At(head + Vec2{r + 1, -r + 1}), f.R(1.3f), hc, o);
            break;
        case Hat::Bow:
            Ball(c, f.At(head + Vec2{-4, -r}), f.R(2.6f), hc, o);
            Ball(c, f.At(head + Vec2{-9, -r + 2}), f.R(2.6f), hc, o);
            Ball(c, f.At(head + Vec2{-6.5f, -r + 1}), f.R(1.5f), Darker(hc, 0.2f), o);
            break;
        case Hat::Jiangshi:
            RoundBox(c, f.At(head + Vec2{0, -r + 1}), {f.R(r + 2), f.R(3)}, f.R(1.5f), Rgb(0x302838), o);
            Ball(c, f.At(head + Vec2{0, -r - 2.5f}), f.R(2), Rgb(0xc02020), o);
            RoundBox(c, f.At(head + Vec2{r * 0.4f, 1}), {f.R(2.4f), f.R(6)}, 0, Rgb(0xf0e060), f.R(0.6f));
            Line(c, f.At(head + Vec2{r * 0.4f, -3}), f.At(head + Vec2{r * 0.4f, 5}), f.R(0.5f),
                 Rgb(0xc02020));
            break;
        case Hat::None:
            break;
    }
}

void DrawEyes(Canvas& c, const Frame& f, const Look& look, Vec2 eye, float r) {
    // Crossed eyes win when a pose also asks for closed ones. Only look.eye is read here, so a
    // caller can pass a Look with nothing else set.
    if (f.s.xEyes) {
        const float k = r * 0.9f;
        Line(c, f.At(eye + Vec2{-k, -k}), f.At(eye + Vec2{k, k}), f.R(0.6f), look.eye);
        Line(c, f.At(eye + Vec2{-k, k}), f.At(eye + Vec2{k, -k}), f.R(0.6f), look.eye);
    } else if (f.s.closedEyes) {
        Line(c, f.At(eye + Vec2{-r, 0}), f.At(eye + Vec2{r, 0}), f.R(0.6f), look.eye);
    } else {
        Dot(c, f.At(eye), f.R(r), look.eye);
        Dot(c, f.At(eye + Vec2{-r * 0.3f, -r * 0.35f}), f.R(r * 0.35f), Rgb(0xffffff, 0.9f));
    }
}

void DrawHead(Canvas& c, const Frame& f, const Look& look, Vec2 head, float r) {
    const float o = f.R(1.3f);
    const Vec2 H = f.At(head);
    const float R = f.R(r);
    const bool back = f.s.back;
    // For a front view this joins two parts of a circle slightly larger than the skull: all above
    // H.y - 0.25 R and all behind H.x - 0.35 R. The face is left free at the lower front. With
    // full set, the circle covers the whole head, as for a figure seen from behind.
    auto hairCap = [&](Color col, bool full) {
        c.Shape(
            BoundsOf(H, H, R + f.R(2)),
            [=](Vec2 p) {
                const float circle = SdCircle(p, H, R + f.R(0.8f));
                if (full) return circle;
                const float top = std::max(circle, p.y - (H.y - R * 0.25f));
                const float backPart = std::max(circle, p.x - (H.x - R * 0.35f));
                return std::min(top, backPart);
            },
            col, o, Ink());
    };
    switch (look.head) {
        case Head::Human:
        case Head::Devil: {
            // Long hair is drawn before the skull so that only the part falling behind it shows.
            if (look.longHair)
                Limb(c, f.At(head + Vec2{-r * 0.5f, 0}), f.At(head + Vec2{-r * 0.8f, r + 6}), f.R(r * 0.6f),
                     look.hair, o);
            Ball(c, H, R, look.skin, o);
            hairCap(look.hair, back);
            if (!back) {
                DrawEyes(c, f, look, head + Vec2{r * 0.45f, r * 0.08f}, r * 0.2f);
                Ball(c, f.At(head + Vec2{r * 0.95f, r * 0.2f}), f.R(r * 0.2f), Darker(look.skin, 0.08f),
                     f.R(0.8f));
                Line(c, f.At(head + Vec2{r * 0.35f, r * 0.55f}), f.At(head + Vec2{r * 0.7f, r * 0.5f}),
                     f.R(0.6f), Darker(look.skin, 0.5f));
                if (look.beard)
                    c.Shape(
                        BoundsOf(H, H, R + 4),
                        [=](Vec2 p) {
                            // Keeps the part of the circle below H.y + 0.35 R. Being drawn after
                            // the mouth, the beard covers it.
                            return std::max(SdCircle(p, H, R + f.R(1)), -(p.y - (H.y + R * 0.35f)));
                        },
                        look.hair, o, Ink());
            }
            // Outside the face block, so the horns also show from behind.
            if (look.head == Head::Devil) {
                Taper(c, f.At(head + Vec2{-r * 0.3f, -r * 0.8f}), f.At(head + Vec2{-r * 0.6f, -r * 1.6f}),
                      f.R(2.2f), f.R(0.5f), Rgb(0xf0e0c0), o);
                Taper(c, f.At(head + Vec2{r * 0.4f, -r * 0.8f}), f.At(head + Vec2{r * 0.6f, -r * 1.6f}),
                      f.R(2.2f), f.R(0.5f), Rgb(0xf0e0c0), o);
            }
            break;
        }
        case Head::Skull:
            Ball(c, H, R, Rgb(0xece4d0), o);
            RoundBox(c, f.At(head + Vec2{r * 0.3f, r * 0.85f}), {f.R(r * 0.55f), f.R(r * 0.3f)}, f.R(1),
                     Rgb(0xdcd4c0), o);
            Dot(c, f.At(head + Vec2{r * 0.45f, -r * 0.05f}), f.R(r * 0.3f), Rgb(0x201818));
            Dot(c, f.At(head + Vec2{r * 0.95f, r * 0.3f}), f.R(r * 0.12f), Rgb(0x201818));
            break;
        case Head::Mummy:
            Ball(c, H, R, Rgb(0xd8ccb0), o);
            // Each line drops 2 units from back to front, so the five bands look wound round the
            // head instead of ruled across it.
            for (int k = -2; k <= 2; ++k)
                Line(c, f.At(head + Vec2{-r * 0.9f, k * r * 0.35f - 1}),
                     f.At(head + Vec2{r * 0.9f, k * r * 0.35f + 1}), f.R(0.5f), Rgb(0xa89878));
            Glow(c, f.At(head + Vec2{r * 0.45f, -r * 0.1f}), f.R(4), Rgb(0xfff060, 0.7f));
            Dot(c, f.At(head + Vec2{r * 0.45f, -r * 0.1f}), f.R(1.4f), Rgb(0xfff8a0));
            break;
        case Head::Bird:
            Ball(c, H, R, look.hair, o);
            Poly(c,
                 {f.At(head + Vec2{r * 0.6f, -r * 0.3f}), f.At(head + Vec2{r * 1.9f, r * 0.25f}),
                  f.At(head + Vec2{r * 0.6f, r * 0.5f})},
                 Rgb(0xf0b020), o);
            DrawEyes(c, f, look, head + Vec2{r * 0.35f, -r * 0.25f}, r * 0.18f);
            Taper(c, f.At(head + Vec2{-r * 0.6f, -r * 0.6f}), f.At(head + Vec2{-r * 1.6f, -r * 1.1f}),
                  f.R(2.2f), f.R(0.4f), Darker(look.hair, 0.2f), o);
            break;
        case Head::Croc:
            Ball(c, H, R, look.skin, o);
            RoundBox(c, f.At(head + Vec2{r * 1.1f, r * 0.2f}), {f.R(r * 0.9f), f.R(r * 0.45f)}, f.R(2),
                     look.skin, o);
            // Four teeth, 0.4 r apart and 0.2 r wide, hang from y = 0.55 r; the first starts at
            // 0.5 r and the last ends at 1.9 r along the snout.
            for (int k = 0; k < 4; ++k)
                Poly(c,
                     {f.At(head + Vec2{r * (0.5f + 0.4f * k), r * 0.55f}),
                      f.At(head + Vec2{r * (0.7f + 0.4f * k), r * 0.55f}),
                      f.At(head + Vec2{r * (0.6f + 0.4f * k), r * 0.85f})},
                     Rgb(0xf8f0e0), f.R(0.4f));
            DrawEyes(c, f, Look{.eye = Rgb(0xe0c020)}, head + Vec2{r * 0.2f, -r * 0.55f}, r * 0.2f);
            break;
        case Head::Jackal:
        case Head::Horse:
        case Head::Ox: {
            const Color col = look.skin;
            // Ears and horns come before the head ball, which hides their roots.
            if (look.head == Head::Jackal) {
                Taper(c, f.At(head + Vec2{-r * 0.3f, -r * 0.6f}), f.At(head + Vec2{-r * 0.5f, -r * 2.0f}),
                      f.R(3), f.R(0.6f), col, o);
                Taper(c, f.At(head + Vec2{r * 0.2f, -r * 0.6f}), f.At(head + Vec2{r * 0.1f, -r * 1.9f}),
                      f.R(3), f.R(0.6f), col, o);
            }
            if (look.head == Head::Ox) {
                Taper(c, f.At(head + Vec2{-r * 0.5f, -r * 0.6f}), f.At(head + Vec2{-r * 1.5f, -r * 1.5f}),
                      f.R(2.5f), f.R(0.6f), Rgb(0xe8dcc0), o);
                Taper(c, f.At(head + Vec2{r * 0.5f, -r * 0.6f}), f.At(head + Vec2{r * 1.4f, -r * 1.6f}),
                      f.R(2.5f), f.R(0.6f), Rgb(0xe8dcc0), o);
            }
            Ball(c, H, R, col, o);
            // Added to 0.4, this puts the end of the muzzle at 1.1 r for the ox and 1.6 r for the
            // other two. The nostril uses the same number and so stays just behind the tip.
            const float snout = look.head == Head::Ox ? 0.7f : 1.2f;
            Taper(c, f.At(head + Vec2{r * 0.3f, r * 0.1f}), f.At(head + Vec2{r * (0.4f + snout), r * 0.45f}),
                  f.R(r * 0.6f), f.R(r * 0.38f), col, o);
            Dot(c, f.At(head + Vec2{r * (0.35f + snout), r * 0.3f}), f.R(1.2f), Rgb(0x181010));
            if (look.head == Head::Horse)
                Limb(c, f.At(head + Vec2{-r * 0.5f, -r * 0.8f}), f.At(head + Vec2{-r * 1.1f, r * 0.9f}),
                     f.R(2.4f), look.hair, o);
            DrawEyes(c, f, Look{.eye = Rgb(0xf0d040)}, head + Vec2{r * 0.35f, -r * 0.3f}, r * 0.17f);
            break;
        }
        case Head::Alien:
        case Head::BigAlien: {
            // Only the skull grows with k, and its centre rises with it; the eye keeps its size
            // and place, so the extra bulk is mostly forehead.
            const float k = look.head == Head::BigAlien ? 1.3f : 1.0f;
            TurnedOval(c, f.At(head + Vec2{0, -r * 0.2f * k}), {f.R(r * 1.05f * k), f.R(r * 1.15f * k)}, 0.2f,
                       look.skin, o);
            TurnedOval(c, f.At(head + Vec2{r * 0.45f, 0}), {f.R(r * 0.25f), f.R(r * 0.45f)}, -0.5f,
                       Rgb(0x101018), f.R(0.3f));
            Dot(c, f.At(head + Vec2{r * 0.4f, -r * 0.2f}), f.R(r * 0.09f), Rgb(0xffffff, 0.9f));
            break;
        }
        case Head::Tiki:
            RoundBox(c, H, {f.R(r * 0.95f), f.R(r * 1.15f)}, f.R(2.5f), Rgb(0x9a6a38), o);
            RoundBox(c, f.At(head + Vec2{r * 0.3f, -r * 0.3f}), {f.R(r * 0.55f), f.R(r * 0.18f)}, f.R(1),
                     Rgb(0x302010), 0);
            RoundBox(c, f.At(head + Vec2{r * 0.3f, r * 0.5f}), {f.R(r * 0.55f), f.R(r * 0.22f)}, f.R(1),
                     Rgb(0xf0e0c0), f.R(0.6f));
            for (int k = -1; k <= 1; ++k)
                Taper(c, f.At(head + Vec2{k * r * 0.5f, -r}), f.At(head + Vec2{k * r * 0.7f, -r * 1.9f}),
                      f.R(1.8f), f.R(0.5f), k == 0 ? Rgb(0x30a040) : Rgb(0xd04020), f.R(0.8f));
            break;
        // The plume takes look.hair and the metal look.hatColor. A helm is not among the heads
        // that go on to DrawHat.
        case Head::Helm: {
            Ball(c, H, R * 1.05f, look.hatColor, o);
            RoundBox(c, f.At(head + Vec2{r * 0.35f, -r * 0.05f}), {f.R(r * 0.55f), f.R(r * 0.12f)}, f.R(0.5f),
                     Rgb(0x101010), 0);
            Taper(c, f.At(head + Vec2{-r * 0.2f, -r}), f.At(head + Vec2{-r * 1.4f, -r * 1.3f}), f.R(2.8f),
                  f.R(1.0f), look.hair, o);
            break;
        }
        case Head::Fur:
        case Head::Monkey: {
            c.Shape(
                BoundsOf(H, H, R * 1.3f),
                [=](Vec2 p) {
                    const Vec2 d = p - H;
                    const float a = std::atan2(d.y, d.x);
                    // Nine bumps change the radius by 8 percent either way. The count must be
                    // whole, or the outline would break where atan2 jumps from kPi to -kPi.
                    return Length(d) - R * (1.0f + 0.08f * std::sin(a * 9));
                },
                look.hair, o, Ink());
            if (look.head == Head::Monkey)
                Ball(c, f.At(head + Vec2{-r * 0.8f, -r * 0.3f}), f.R(r * 0.35f), look.hair, o);
            TurnedOval(c, f.At(head + Vec2{r * 0.4f, r * 0.15f}), {f.R(r * 0.55f), f.R(r * 0.6f)}, 0,
                       look.skin, f.R(0.6f));
            DrawEyes(c, f, look, head + Vec2{r * 0.45f, -r * 0.1f}, r * 0.15f);
            Line(c, f.At(head + Vec2{r * 0.35f, r * 0.5f}), f.At(head + Vec2{r * 0.75f, r * 0.45f}),
                 f.R(0.6f), Darker(look.skin, 0.5f));
            break;
        }
        case Head::Dog:
            Ball(c, H, R, look.hair, o);
            break;
    }
    // Heads not named here ignore look.hat, so a hat set for a bird or an ox has no effect.
    if (look.head == Head::Human || look.head == Head::Devil || look.head == Head::Fur ||
        look.head == Head::Monkey || look.head == Head::Skull || look.head == Head::Alien)
        DrawHat(c, f, look, head, r);
}

}  // namespace

// PoseSkeleton supplies the angles, the lambdas turn them into joints in layout units, and Frame
// maps those to pixels. Later shapes cover earlier ones, so the order of the calls below decides
// what is in front: far limbs, torso, near leg, head, near arm, weapon.
void PaintHumanoid(Canvas& c, const Look& look, Pose pose, int frame, int frames, CellArea cell) {
    const float t = frames > 0 ? float(frame) / float(frames) : 0.0f;
    // Only the cell's width sets the scale; heights use the same u, so a cell that is not square
    // does not distort the figure.
    Frame f{cell, cell.w / 80.0f, PoseSkeleton(pose, t, frame, frames), look.height};
    const Skeleton& s = f.s;
    const float bw = look.bodySize;
    const float o = f.R(1.3f);
    const Vec2 hip = s.hip;
    const Vec2 neck = hip + Up(s.lean) * 15;
    const Vec2 shoulder = hip + Up(s.lean) * 12.5f;
    const float headR = 10.5f * look.headSize;
    // The head turns with the torso and adds its own tilt. Placing the centre at 0.85 of the
    // radius lets the head overlap the neck. Upright and at normal size it is 8.9 units above the
    // neck, at y = 26.
    const Vec2 head = neck + Up(s.lean + s.headTilt) * (headR * 0.85f);
    // Either the look or the pose makes a ghost, so an ordinary character loses its legs in the
    // ghost poses.
    const bool ghost =
        look.ghostly || pose == Pose::Ghost || pose == Pose::GhostBlow || pose == Pose::GhostStunned;

    auto legJoints = [&](int i, Vec2& knee, Vec2& foot) {
        knee = hip + Vec2{i == 0 ? 1.5f : -1.5f, 0} + Down(s.leg[i]) * 10;
        foot = knee + Down(s.leg[i] - s.knee[i]) * 10;
    };
    // Shared by the arm, the shield and the weapon, so that whatever is held stays in the hand
    // when a pose changes.
    auto armJoints = [&](int i, Vec2& elbow, Vec2& hand) {
        const Vec2 root = shoulder + Vec2{i == 0 ? 1.0f : -1.0f, 0};
        elbow = root + Down(s.arm[i]) * 8.5f;
        hand = elbow + Down(s.arm[i] + s.elbow[i]) * 8;
    };
    auto drawLeg = [&](int i, float shade) {
        Vec2 knee, foot;
        legJoints(i, knee, foot);
        // Under a robe the legs are bare and take the skin colour.
        const Color pants = Darker(look.robe ? look.skin : look.pants, shade);
        Limb(c, f.At(hip), f.At(knee), f.R(3.6f * bw), pants, o);
        Limb(c, f.At(knee), f.At(foot), f.R(3.2f * bw), pants, o);
        // Works out as 3.5 units at right angles to the shin, towards the front: a vertical shin
        // gives (3.5, 0), and the foot tips along with the shin.
        const Vec2 toe = foot + Down(s.leg[i] - s.knee[i] - kPi / 2) * -3.5f;
        Limb(c, f.At(foot), f.At(toe), f.R(3.0f * bw), Darker(look.boots, shade), o);
    };
    auto drawArm = [&](int i, float shade) {
        Vec2 elbow, hand;
        armJoints(i, elbow, hand);
        const Vec2 root = shoulder + Vec2{i == 0 ? 1.0f : -1.0f, 0};
        Limb(c, f.At(root), f.At(elbow), f.R(3.0f * bw), Darker(look.shirt, shade), o);
        Limb(c, f.At(elbow), f.At(hand), f.R(2.6f * bw), Darker(look.skin, shade), o);
        Ball(c, f.At(hand), f.R(2.8f * bw), Darker(look.skin, shade), o);
    };

    // Painted before all else so that it lies behind the whole figure.
    if (look.glow) Glow(c, f.At(hip + Vec2{0, -8}), f.R(34), WithAlpha(look.glowColor, 0.45f));
    if (look.wings) {
        const float flap = s.wingPhase;
        for (int side = 0; side < 2; ++side) {
            const float spread = side == 0 ? 1.0f : 0.7f;
            const Vec2 root = shoulder + Vec2{-3, 1};
            // Each corner takes a different share of the flap, and the root none. The upper tip
            // moves 10 units either way, between -4 and -24 from the root, while the corner
            // nearest the body stays still.
            Poly(c,
                 {f.At(root), f.At(root + Vec2{-20 * spread, -14 + 10 * flap}),
                  f.At(root + Vec2{-26 * spread, -2 + 8 * flap}),
                  f.At(root + Vec2{-18 * spread, 4 + 4 * flap}), f.At(root + Vec2{-10 * spread, 10})},
                 Darker(look.wingColor, side == 0 ? 0.0f : 0.25f), o);
        }
    }
    if (look.cape) {
        // One full wave over the strip, so the cape joins up when the strip loops. The two hem
        // corners take it with opposite signs, which rocks the hem.
        const float wave = std::sin(2 * kPi * t) * 2;
        Poly(c,
             {f.At(shoulder + Vec2{-3, -1}), f.At(shoulder + Vec2{3, -1}), f.At(hip + Vec2{-4, 16 + wave}),
              f.At(hip + Vec2{-13, 14 - wave})},
             look.capeColor, o);
    }
    if (look.tail)
        Taper(c, f.At(hip + Vec2{-3, 0}), f.At(hip + Vec2{-14, -6 + 3 * std::sin(2 * kPi * t)}), f.R(2.2f),
              f.R(1.2f), look.hair, o);
    // The far arm and leg come before the torso, which hides where they join it. Their darker
    // shade sets them apart from the near pair.
    drawArm(1, 0.28f);
    if (!ghost) drawLeg(1, 0.25f);
    // Torso, with a robe or a belt.
    if (look.robe) {
        const float sway = std::sin(2 * kPi * t) * 1.5f;
        // The robe ends 15 units below the hip and the legs are about 20 long, so the feet show
        // underneath.
        Poly(c,
             {f.At(shoulder + Vec2{-4.5f * bw, -1}), f.At(shoulder + Vec2{4.5f * bw, -1}),
              f.At(hip + Vec2{9 * bw + sway, 15}), f.At(hip + Vec2{-9 * bw + sway, 15})},
             look.shirt, o);
    } else {
        Limb(c, f.At(hip), f.At(neck), f.R(6.5f * bw), look.shirt, o);
        Line(c, f.At(hip + Up(s.lean) * 2 + Vec2{-5.5f * bw, 0}),
             f.At(hip + Up(s.lean) * 2 + Vec2{5.5f * bw, 0}), f.R(1.3f), Darker(look.pants, 0.3f));
    }
    if (ghost) {
        const float wave = std::sin(2 * kPi * t + 1) * 2;
        // Takes the place of the near leg; the far one was skipped above. The notch at (0, 10)
        // splits the lower end into two tips that wave in opposite directions.
        Poly(c,
             {f.At(hip + Vec2{-6, -2}), f.At(hip + Vec2{6, -2}), f.At(hip + Vec2{4, 14 + wave}),
              f.At(hip + Vec2{0, 10}), f.At(hip + Vec2{-4, 16 - wave})},
             Lighter(look.shirt, 0.3f), o);
    } else {
        drawLeg(0, 0.0f);
    }
    // After the torso and before the near arm, so a raised hand passes in front of the face.
    DrawHead(c, f, look, head, headR);
    // Drawn before the near arm, which then lies across the shield as if gripping it.
    if (look.shield) {
        Vec2 elbow, hand;
        armJoints(0, elbow, hand);
        Oval(c, f.At(hand + Vec2{2, 0}), {f.R(5), f.R(7)}, Rgb(0x707880), o);
        Dot(c, f.At(hand + Vec2{2, 0}), f.R(1.8f), Rgb(0xc0a040));
    }
    drawArm(0, 0.0f);
    if (look.weapon) {
        Vec2 elbow, hand;
        armJoints(0, elbow, hand);
        // The sum is the forearm's angle as armJoints uses it, so a swung weapon turns with the
        // bend of the elbow too. A weapon number of 0 means empty hands.
        DrawWeapon(c, f, hand, s.arm[0] + s.elbow[0], look.weapon);
    }
}

// The name must match a table entry exactly, without a folder. Any other name returns the default
// Look unchanged.
Look PlayerLook(const std::string& file) {
    // The rows below are filled in by position, so the order of the fields must match theirs.
    struct Skin {
        const char* file;
        uint32_t shirt, skin, hair, hat;
        Hat hatKind;
        bool longHair, beard;
    };
    static const Skin kSkins[] = {
        {"char_orange.png", 0xe07020, 0xf2c49a, 0x5a3a20, 0xe8b040, Hat::Miner, false, false},
        {"char_red.png", 0xc02828, 0xe8b088, 0x2a1a10, 0xc02828, Hat::Bandana, true, false},
        {"char_green.png", 0x3a9a40, 0xd8a070, 0x8a4a20, 0x5a7a30, Hat::Pith, false, true},
        {"char_blue.png", 0x3058c0, 0xc08860, 0x101010, 0x2040a0, Hat::Cap, false, false},
        {"char_white.png", 0xe8e8e0, 0xf0d0b0, 0xd0c8b0, 0xe8e8e0, Hat::Turban, false, true},
        {"char_pink.png", 0xe070b0, 0xf4d0b0, 0xf0d060, 0xf070a0, Hat::Bow, true, false},
        {"char_yellow.png", 0xe8c020, 0xe0b080, 0x3a2a18, 0xd0a010, Hat::HardHat, false, false},
        {"char_brown.png", 0x8a5a30, 0x9a6a48, 0x201008, 0x6a4020, Hat::Tophat, false, true},
        {"char_purple.png", 0x7a3aa0, 0xe8c0a0, 0x402060, 0x5a2a80, Hat::Hood, false, false},
        {"char_black.png", 0x303038, 0xd0a080, 0x181818, 0x202028, Hat::Beanie, false, false},
        {"char_cyan.png", 0x20b0c0, 0xf0c8a8, 0x6a3a20, 0x1890a0, Hat::Cap, true, false},
        {"char_lime.png", 0x90d030, 0xe0b890, 0x403020, 0x70b020, Hat::Bandana, false, false},
        {"char_slave.png", 0xa08860, 0xc89878, 0x2a1a10, 0x8a7050, Hat::None, false, true},
        {"char_dlc1.png", 0xb08030, 0xf0c8a0, 0xa02010, 0xd0a040, Hat::Crown, true, false},
        {"char_dlc2.png", 0x406050, 0xa87858, 0x202020, 0x304a40, Hat::Miner, false, true},
        {"char_dlc3.png", 0xd04060, 0xf8d8c0, 0x101010, 0xc02040, Hat::Turban, true, false},
        {"char_dlc4.png", 0x5070a0, 0xe0b090, 0xc0a060, 0x405880, Hat::Beanie, false, false},
        {"char_dlc5.png", 0x70502a, 0x805838, 0x101010, 0x502a10, Hat::Pith, false, false},
        {"char_dlc6.png", 0x909aa8, 0xf0d0b8, 0xe8e8e8, 0x707a88, Hat::Hood, true, true},
        {"char_dlc7.png", 0xe09030, 0xd8a078, 0x3a2010, 0xf0b040, Hat::Tophat, false, false},
        {"char_dlc8.png", 0x208860, 0xf0c0a0, 0x20a060, 0x106040, Hat::HardHat, true, false},
    };
    Look look;
    for (const Skin& s : kSkins) {
        if (file != s.file) continue;
        look.shirt = Rgb(s.shirt);
        look.skin = Rgb(s.skin);
        look.hair = Rgb(s.hair);
        look.hatColor = Rgb(s.hat);
        look.hat = s.hatKind;
        look.longHair = s.longHair;
        look.beard = s.beard;
        // The trousers have no column of their own: they are a darker shade of the shirt, so a new
        // row needs only the four colours. Fields not set here, such as the boots, keep the
        // defaults of Look.
        look.pants = Darker(Rgb(s.shirt), 0.55f);
    }
    return look;
}

}  // namespace datagen
