/*
 * Turns raw gyroscope and accelerometer samples into calibrated rates and a gravity vector.
 * MotionProcessor::process_sample feeds the raw rates to the calibrator first, then subtracts the
 * stored offset and hands the result to the gravity tracker, so a correction found on a sample
 * already applies to that sample. The calibrator and the tracker point at the settings and offset
 * inside their own processor, so copies have to re-aim those pointers.
 */
#include "input/motion.h"

#include <algorithm>
#include <cmath>

namespace vuderuinput {
namespace {

constexpr float kPi = 3.14159265358979323846f;

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length(const Vec3& a) { return std::sqrt(dot(a, a)); }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 min3(const Vec3& a, const Vec3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 max3(const Vec3& a, const Vec3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
bool is_zero(const Vec3& a) { return a.x == 0.0f && a.y == 0.0f && a.z == 0.0f; }
Vec3 normalised(const Vec3& a) {
    const float l = length(a);
    return l != 0.0f ? a * (1.0f / l) : a;
}

struct Quat {
    float w, x, y, z;
};

Quat mul(const Quat& a, const Quat& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// The vector in the frame after rotation r: conj(r) * (0, v) * r.
Vec3 rotate_into(const Vec3& v, const Quat& r) {
    const Quat conj{r.w, -r.x, -r.y, -r.z};
    const Quat q = mul(mul(conj, Quat{0.0f, v.x, v.y, v.z}), r);
    return {q.x, q.y, q.z};
}

// f is the share of the old value that stays: 0 gives the target, 1 leaves the old value as it
// was.
float blend(float target, float old, float f) { return target + f * (old - target); }

}  // namespace

// The first sample seeds minimum, maximum and mean, so values left from an earlier window don't
// leak in. Setting count to 0 is therefore enough to restart these fields, but duration
// accumulates and has to be cleared separately.
void SampleWindow::add_sample(const Vec3& g, const Vec3& a, float dt) {
    if (count == 0) {
        gyro_min = gyro_max = gyro_mean = g;
        accel_min = accel_max = accel_mean = accel_start = a;
        count = 1;
        duration += dt;
        return;
    }
    gyro_max = max3(gyro_max, g);
    gyro_min = min3(gyro_min, g);
    accel_max = max3(accel_max, a);
    accel_min = min3(accel_min, a);
    // Running mean without a stored sum: a mean of 2 over three samples and a new value of 6 give
    // 2 + 4 / 4 = 3.
    const float k = 1.0f / static_cast<float>(count + 1);
    gyro_mean = gyro_mean + (g - gyro_mean) * k;
    accel_mean = accel_mean + (a - accel_mean) * k;
    ++count;
    duration += dt;
}

void StillnessCalibrator::climb_threshold(float dt) {
    threshold = std::min(threshold + settings_->threshold_climb_rate * dt, settings_->max_threshold);
}

bool StillnessCalibrator::add_sample(const Vec3& g, const Vec3& a, float dt) {
    const MotionSettings& s = *settings_;
    // Taken before confidence grows below. At confidence 0 the half-life is 0, f stays 0 and the
    // first correction replaces the offset outright; later ones blend more slowly.
    const float h = s.half_time * confidence;
    if (is_zero(g) && is_zero(a)) {
        return false;
    }
    window.add_sample(g, a, dt);
    // The smallest ranges seen drift upwards until confidence is full, so one unusually quiet
    // window doesn't set the bar for good.
    if (confidence < 1.0f) {
        const float grow = s.range_growth_rate * dt;
        min_gyro_range = min_gyro_range + Vec3{grow, grow, grow};
        min_accel_range = min_accel_range + Vec3{grow, grow, grow};
    }
    if (window.count < s.min_samples || window.duration < s.min_collection_time) {
        climb_threshold(dt);
        return false;
    }

    const Vec3 gyro_range = window.gyro_max - window.gyro_min;
    const Vec3 accel_range = window.accel_max - window.accel_min;
    // Lowering the minimum before the test means a new quietest window passes, since threshold
    // stays at 1 or above. With a minimum of 0.5 and a threshold of 1.2, a range up to 0.6 counts
    // as still.
    min_gyro_range = min3(min_gyro_range, gyro_range);
    min_accel_range = min3(min_accel_range, accel_range);
    const bool still = gyro_range.x <= min_gyro_range.x * threshold && gyro_range.y <= min_gyro_range.y * threshold &&
                       gyro_range.z <= min_gyro_range.z * threshold &&
                       accel_range.x <= min_accel_range.x * threshold &&
                       accel_range.y <= min_accel_range.y * threshold &&
                       accel_range.z <= min_accel_range.z * threshold;
    if (!still) {
        // Movement after a correcting period tightens the tolerance; movement without one loosens
        // it, so a noisy sensor can qualify eventually. Either way the window restarts with the
        // next sample.
        if (steady_time > 0.0f) {
            threshold = std::max(1.0f, threshold - s.threshold_drop);
            steady_time = 0.0f;
        } else {
            climb_threshold(dt);
        }
        window.count = 0;
        window.duration = 0.0f;
        return false;
    }
    if (window.duration < s.min_correction_time) {
        climb_threshold(dt);
        return false;
    }

    steady_time = std::min(steady_time + dt, s.ease_in_time);
    const float n = static_cast<float>(std::max(1, offset_->count));
    const Vec3 old{offset_->x / n, offset_->y / n, offset_->z / n};
    float f = 0.0f;
    if (h > 0.0f) {
        // The exponent eases in with steady time: with the default 3 s, 1.5 s of steadiness gives
        // e = -0.5, half the full blending speed.
        const float e = s.ease_in_time > 0.0f ? -steady_time / s.ease_in_time : -1.0f;
        f = std::exp2(e * dt / h);
    }
    // The rotation the accelerometer saw over the window is true motion, not
    // offset, on the axes across gravity.
    const Vec3 p = normalised(window.accel_start);
    const Vec3 c = normalised(a);
    // The cross product gives the axis between the window's first and latest accelerometer
    // directions, and the angle over the duration gives the rate: 2 degrees in 2 s is 1 degree per
    // second. Parallel directions leave it zero and skip the division by its length.
    const Vec3 w = cross(c, p);
    Vec3 seen = w;
    if (dot(w, w) > 0.0f) {
        // Rounding can push the dot product just past 1, where acos returns NaN.
        const float angle = std::acos(std::clamp(dot(p, c), -1.0f, 1.0f));
        seen = w * (angle * 180.0f / kPi / window.duration / length(w));
    }
    const float mean[3] = {window.gyro_mean.x, window.gyro_mean.y, window.gyro_mean.z};
    const float olds[3] = {old.x, old.y, old.z};
    const float along[3] = {c.x, c.y, c.z};
    const float rot[3] = {seen.x, seen.y, seen.z};
    float result[3];
    for (int i = 0; i < 3; ++i) {
        const float target = std::fabs(along[i]) > 0.7f ? mean[i] : mean[i] - rot[i];
        result[i] = blend(target, olds[i], f);
    }
    confidence = std::min(1.0f, confidence + s.confidence_rate * dt);
    offset_->x = result[0];
    offset_->y = result[1];
    offset_->z = result[2];
    offset_->gravity_magnitude = length(window.accel_mean);
    offset_->count = 1;
    return true;
}

// The gyro rotates the previous estimate, then the accelerometer pulls it towards the measured
// direction at a limited speed. The pull weakens when the controller shakes or when the error is
// small.
void GravityTracker::update(const Vec3& g, const Vec3& a, float gravity_length, float dt) {
    const MotionSettings& s = *settings_;
    const float g_length = length(g);
    const float omega = g_length * kPi / 180.0f;
    const float angle = omega * dt;
    // A zero rate keeps a zero axis, which avoids the division and makes r the identity rotation.
    const Vec3 axis = dot(g, g) == 0.0f ? g : g * (1.0f / g_length);
    const float half_sin = std::sin(angle * 0.5f);
    const Quat r{std::cos(angle * 0.5f), axis.x * half_sin, axis.y * half_sin, axis.z * half_sin};

    if (dot(a, a) <= 0.0f) {
        gravity = rotate_into(gravity, r);
        return;
    }
    smoothed_accel = rotate_into(smoothed_accel, r);
    const float k = half_time > 0.0f ? std::exp2(-dt / half_time) : 0.0f;
    // Measured against the smoothed value before that value moves towards a. A jolt counts at once
    // and then halves every half_time.
    shakiness = std::max(length(a - smoothed_accel), shakiness * k);
    smoothed_accel = a + (smoothed_accel - a) * k;

    const Vec3 rotated = rotate_into(gravity, r);
    // Gravity points opposite to the accelerometer reading, scaled to the calibrated length.
    const Vec3 target = a * (-gravity_length / length(a));
    const Vec3 d = target - rotated;
    const float e = length(d);
    const Vec3 n = dot(d, d) == 0.0f ? d : d * (1.0f / e);

    float speed;
    if (s.shake_max > s.shake_min) {
        // With the defaults, a shakiness of 0.205 gives t = 0.5 and a speed of 0.55 g per second.
        const float t = std::clamp((shakiness - s.shake_min) / (s.shake_max - s.shake_min), 0.0f, 1.0f);
        speed = s.still_speed + t * (s.shaky_speed - s.still_speed);
    } else {
        speed = shakiness < s.shake_max ? s.still_speed : s.shaky_speed;
    }
    // Turning raises the floor: 1 rad/s allows 0.1 g per second. An error of 0.15 then gives f =
    // 0.5, and a speed of 0.55 becomes 0.1 + 0.5 * 0.45 = 0.325.
    const float floor_speed = std::max(s.min_speed, omega * s.gyro_factor);
    if (floor_speed < speed) {
        float f;
        if (s.error_max > s.error_min) {
            f = std::clamp((e - s.error_min) / (s.error_max - s.error_min), 0.0f, 1.0f);
        } else {
            f = e < s.error_max ? 0.0f : 1.0f;
        }
        speed = floor_speed + f * (speed - floor_speed);
    }
    const Vec3 step = n * (speed * dt);
    // A step that would reach or pass the target lands on it, so the estimate can't overshoot.
    // Zero error takes this branch too.
    gravity = dot(step, step) < e * e ? rotated + step : target;
}

MotionProcessor::MotionProcessor() : gravity_tracker(settings), calibrator(offset, settings) {}

MotionProcessor::MotionProcessor(const MotionProcessor& other)
    : settings(other.settings),
      gyro(other.gyro),
      accel(other.accel),
      gravity_tracker(other.gravity_tracker),
      offset(other.offset),
      calibrator(other.calibrator) {
    rebind();
}

MotionProcessor& MotionProcessor::operator=(const MotionProcessor& other) {
    settings = other.settings;
    gyro = other.gyro;
    accel = other.accel;
    gravity_tracker = other.gravity_tracker;
    offset = other.offset;
    calibrator = other.calibrator;
    rebind();
    return *this;
}

// The copied members still point into the source object, which may be gone later. A new pointer
// between members must be re-aimed here as well.
void MotionProcessor::rebind() {
    gravity_tracker.settings_ = &settings;
    calibrator.offset_ = &offset;
    calibrator.settings_ = &settings;
}

bool MotionProcessor::process_sample(float gx, float gy, float gz, float ax, float ay, float az, float dt) {
    const Vec3 g{gx, gy, gz};
    const Vec3 a{ax, ay, az};
    if (is_zero(g) && is_zero(a)) {
        return false;
    }
    calibrator.add_sample(g, a, dt);
    Vec3 o;
    float gravity_length = 1.0f;
    // Before the first correction the offset is zero and gravity is taken as 1 g.
    if (offset.count >= 1) {
        const float n = static_cast<float>(offset.count);
        o = Vec3{offset.x / n, offset.y / n, offset.z / n};
        gravity_length = offset.gravity_magnitude / n;
    }
    gravity_tracker.update(g - o, a, gravity_length, dt);
    gyro = g - o;
    accel = a;
    return true;
}

}  // namespace vuderuinput
