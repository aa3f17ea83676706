#pragma once
// Motion processing of one controller with a gyroscope and an accelerometer:
// the gyro offset kept up to date while the controller lies still, and the
// direction of gravity in the controller's frame. Rates are in degrees per
// second, accelerations in g, times in seconds.

#include <cstdint>

namespace vuderuinput {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct MotionSettings {
    // Stillness and calibration.
    int32_t min_samples = 10;            // a window is judged only from this many samples on
    float min_collection_time = 0.5f;    // and only once it spans this long
    float min_correction_time = 2.0f;    // a still window corrects only once it spans this long
    float max_threshold = 2.0f;          // upper bound of the tolerance factor
    float range_growth_rate = 0.2f;      // per second, while confidence is below 1
    float threshold_climb_rate = 0.1f;   // per second, while nothing is corrected
    float threshold_drop = 0.1f;         // when a still period that corrected ends
    float ease_in_time = 3.0f;           // steady time at which the blend is at full speed
    float half_time = 0.1f;              // half-life of the offset blend at full confidence
    float confidence_rate = 1.0f;        // per second, while correcting
    // Gravity correction.
    float shake_max = 0.4f;
    float shake_min = 0.01f;
    float still_speed = 1.0f;   // g per second
    float shaky_speed = 0.1f;
    float gyro_factor = 0.1f;   // share of the rotation rate (rad/s) always allowed
    float error_min = 0.05f;
    float error_max = 0.25f;
    float min_speed = 0.01f;
};

// The gyro offset: a correction stores the offsets and the gravity magnitude
// directly with a count of 1.
struct GyroOffset {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float gravity_magnitude = 0.0f;
    int32_t count = 0;
};

// The samples collected since the controller was last seen moving.
struct SampleWindow {
    Vec3 gyro_min, gyro_max, gyro_mean;
    Vec3 accel_min, accel_max, accel_mean;
    Vec3 accel_start;
    int32_t count = 0;
    float duration = 0.0f;

    void add_sample(const Vec3& gyro, const Vec3& accel, float dt);
};

// Finds still periods and turns their mean gyro rate into the offset, blended
// in as confidence grows.
class StillnessCalibrator {
public:
    StillnessCalibrator(GyroOffset& offset, const MotionSettings& settings) : offset_(&offset), settings_(&settings) {}

    // One step with the uncorrected rates; true when it wrote a new offset.
    bool add_sample(const Vec3& gyro, const Vec3& accel, float dt);

    SampleWindow window;
    float confidence = 0.0f;
    Vec3 min_gyro_range{1.0f, 1.0f, 1.0f};
    Vec3 min_accel_range{0.25f, 0.25f, 0.25f};
    float threshold = 1.0f;
    float steady_time = 0.0f;

private:
    friend class MotionProcessor;
    void climb_threshold(float dt);

    GyroOffset* offset_;
    const MotionSettings* settings_;
};

// Tracks gravity in the controller's frame from the calibrated rates and the
// accelerometer.
class GravityTracker {
public:
    explicit GravityTracker(const MotionSettings& settings) : settings_(&settings) {}

    void update(const Vec3& gyro, const Vec3& accel, float gravity_length, float dt);

    Vec3 gravity;
    Vec3 smoothed_accel;
    float shakiness = 0.0f;
    float half_time = 0.25f;

private:
    friend class MotionProcessor;
    const MotionSettings* settings_;
};

class MotionProcessor {
public:
    MotionProcessor();
    MotionProcessor(const MotionProcessor& other);
    MotionProcessor& operator=(const MotionProcessor& other);

    // One pair of samples; false (and nothing changed) when all six are 0.
    bool process_sample(float gx, float gy, float gz, float ax, float ay, float az, float dt);

    MotionSettings settings;
    Vec3 gyro;   // last calibrated rates
    Vec3 accel;  // last accelerometer sample
    GravityTracker gravity_tracker;
    GyroOffset offset;
    StillnessCalibrator calibrator;

private:
    void rebind();
};

}  // namespace vuderuinput
