/*
 * Brings up the Vulkan loader and instance, with optional window surface support and validation,
 * and hands out devices made from it. The constructor works in a fixed order: load the entry
 * points, collect the required extensions, check them against what is available, create the
 * instance, then list device names. A step that fails before the instance is stored logs its
 * reason and returns, leaving the instance member null. createVulkanInterface() turns that state
 * into a null pointer, so its callers get either a usable interface or nothing.
 */
#include "renderer/rhi/vulkan_interface.h"

#include "common/log.h"

// The Vulkan types come from volk's headers, not SDL's stand-ins.
#define NO_SDL_VULKAN_TYPEDEFS
#include <SDL2/SDL_error.h>
#include <SDL2/SDL_vulkan.h>

#include <cstdio>
#include <cstring>

namespace rhi {
namespace {

// The instance create info takes the address of this pointer as its one-element layer array, so it
// must be an object with a lasting address.
constexpr const char* validationLayerName = "VK_LAYER_KHRONOS_validation";

VKAPI_ATTR VkBool32 VKAPI_CALL printDebugMessage(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                 VkDebugUtilsMessageTypeFlagsEXT,
                                                 const VkDebugUtilsMessengerCallbackDataEXT* data, void*) {
    // Severity bits grow with importance, so a plain comparison lets warnings and errors through
    // and drops info and verbose messages.
    if (severity >= VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT) {
        cvlog::log(cvlog::Renderer, "Vulkan: %s\n", data->pMessage);
    }
    // VK_FALSE lets the Vulkan call that triggered the message carry on; VK_TRUE would abort it.
    return VK_FALSE;
}

bool hasLayer(const char* name) {
    uint32_t count = 0;
    // The first call only fetches the count, the second fills the array. With no layers installed
    // the loop does not run and the answer is false.
    vkEnumerateInstanceLayerProperties(&count, nullptr);
    std::vector<VkLayerProperties> layers(count);
    vkEnumerateInstanceLayerProperties(&count, layers.data());
    for (const VkLayerProperties& layer : layers) {
        if (strcmp(layer.layerName, name) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

void printVulkanFailure(const char* call, VkResult result) {
    // Vulkan errors are negative, so the cast shows them in two's complement:
    // VK_ERROR_OUT_OF_HOST_MEMORY, -1, prints as 0xFFFFFFFF.
    cvlog::verbatim(cvlog::Stream::Err, "%s failed with error code 0x%X.\n", call, static_cast<unsigned>(result));
}

VulkanInterface::VulkanInterface(const VulkanInterfaceOptions& interfaceOptions) : options(interfaceOptions) {
    // Must come before any other Vulkan call, because volk's function pointers are null until the
    // loader library has been found.
    VkResult res = volkInitialize();
    if (res != VK_SUCCESS) {
        printVulkanFailure("volkInitialize", res);
        return;
    }

    appInfo = {VK_STRUCTURE_TYPE_APPLICATION_INFO};
    appInfo.pApplicationName = "rhi";
    appInfo.applicationVersion = VK_MAKE_VERSION(1, 0, 0);
    appInfo.pEngineName = "rhi";
    appInfo.engineVersion = VK_MAKE_VERSION(1, 0, 0);
    appInfo.apiVersion = VK_API_VERSION_1_2;

    // The surface extensions come from SDL for the window's video driver.
    VulkanExtensionSet required;
    // Left empty: at instance level, extensions are either required or not requested.
    const VulkanExtensionSet optional;
    if (options.window != nullptr) {
        unsigned int count = 0;
        // SDL is asked twice, first for the count and then for the names. Without a window this
        // whole block is skipped, so the instance can also be made without surface extensions and
        // surfaceSupport is not set here.
        if (!SDL_Vulkan_GetInstanceExtensions(options.window, &count, nullptr)) {
            cvlog::log(cvlog::Renderer, "SDL_Vulkan_GetInstanceExtensions failed: %s\n", SDL_GetError());
            return;
        }
        std::vector<const char*> names(count);
        if (!SDL_Vulkan_GetInstanceExtensions(options.window, &count, names.data())) {
            cvlog::log(cvlog::Renderer, "SDL_Vulkan_GetInstanceExtensions failed: %s\n", SDL_GetError());
            return;
        }
        for (const char* name : names) {
            required.insert(name);
        }
        required.insert(VK_KHR_SURFACE_EXTENSION_NAME);
        surfaceSupport = true;
    }
    if (options.validation) {
        required.insert(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
    }

    uint32_t extensionCount = 0;
    // A null layer name lists what the Vulkan implementation and implicitly enabled layers offer.
    // Extensions of the validation layer have to be queried by its name, as done below.
    vkEnumerateInstanceExtensionProperties(nullptr, &extensionCount, nullptr);
    std::vector<VkExtensionProperties> extensionProperties(extensionCount);
    vkEnumerateInstanceExtensionProperties(nullptr, &extensionCount, extensionProperties.data());
    std::vector<std::string> available;
    for (const VkExtensionProperties& extension : extensionProperties) {
        available.emplace_back(extension.extensionName);
    }
    // Validation is a hard requirement once asked for: if the layer is absent, construction stops
    // instead of going on without it.
    if (options.validation && hasLayer(validationLayerName)) {
        // The layer brings debug utils of its own.
        uint32_t layerExtensionCount = 0;
        vkEnumerateInstanceExtensionProperties(validationLayerName, &layerExtensionCount, nullptr);
        std::vector<VkExtensionProperties> layerExtensions(layerExtensionCount);
        vkEnumerateInstanceExtensionProperties(validationLayerName, &layerExtensionCount, layerExtensions.data());
        for (const VkExtensionProperties& extension : layerExtensions) {
            available.emplace_back(extension.extensionName);
        }
    } else if (options.validation) {
        cvlog::log(cvlog::Renderer, "Missing required layer: %s.\n", validationLayerName);
        cvlog::log(cvlog::Renderer, "Unable to create instance. Required layers are missing.\n");
        return;
    }

    const VulkanExtensionCheck check = checkExtensions(available, required, optional);
    // Every missing name is printed before giving up, so one run shows the full list.
    if (!check.missing.empty()) {
        for (const std::string& name : check.missing) {
            cvlog::verbatim(cvlog::Stream::Err, "Missing required extension: %s.\n", name.c_str());
        }
        cvlog::verbatim(cvlog::Stream::Err, "Unable to create instance. Required extensions are missing.\n");
        return;
    }

    // These are borrowed pointers into the strings of required and check.found, so both must stay
    // alive and unchanged until vkCreateInstance returns.
    std::vector<const char*> enabledExtensions;
    for (const std::string& name : required) {
        enabledExtensions.push_back(name.c_str());
    }
    for (const std::string& name : check.found) {
        enabledExtensions.push_back(name.c_str());
    }

    // Filled in once and used twice: chained to the instance create info, and again for the
    // lasting messenger made after the instance exists.
    VkDebugUtilsMessengerCreateInfoEXT messengerInfo{VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
    messengerInfo.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT |
                                    VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
    messengerInfo.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT |
                                VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                                VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
    // A caller's callback replaces the default one and receives debugUserData; the default ignores
    // that pointer.
    messengerInfo.pfnUserCallback = options.debugCallback != nullptr ? options.debugCallback : printDebugMessage;
    messengerInfo.pUserData = options.debugUserData;

    VkInstanceCreateInfo createInfo{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    createInfo.pApplicationInfo = &appInfo;
    createInfo.enabledExtensionCount = static_cast<uint32_t>(enabledExtensions.size());
    createInfo.ppEnabledExtensionNames = enabledExtensions.data();
    if (options.validation) {
        createInfo.enabledLayerCount = 1;
        createInfo.ppEnabledLayerNames = &validationLayerName;
        // Also reports what happens while the instance is made and destroyed.
        createInfo.pNext = &messengerInfo;
    }

    // Held in a local until the messenger also exists. The member is set only after that, so
    // isComplete() cannot be true for a half-built interface.
    VkInstance newInstance = VK_NULL_HANDLE;
    res = vkCreateInstance(&createInfo, nullptr, &newInstance);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateInstance", res);
        return;
    }
    // Loads the instance-level functions. The messenger creation and device enumeration below go
    // through these pointers, so they cannot come earlier.
    volkLoadInstance(newInstance);

    if (options.validation) {
        res = vkCreateDebugUtilsMessengerEXT(newInstance, &messengerInfo, nullptr, &debugMessenger);
        if (res != VK_SUCCESS) {
            printVulkanFailure("vkCreateDebugUtilsMessengerEXT", res);
            // The destructor sees only the member, which is still null, so the local instance has
            // to be destroyed here.
            vkDestroyInstance(newInstance, nullptr);
            return;
        }
    }
    instance = newInstance;
    capabilities.shaderFormat = RenderShaderFormat::SPIRV;

    uint32_t deviceCount = 0;
    vkEnumeratePhysicalDevices(instance, &deviceCount, nullptr);
    std::vector<VkPhysicalDevice> physicalDevices(deviceCount);
    vkEnumeratePhysicalDevices(instance, &deviceCount, physicalDevices.data());
    // Names keep the enumeration order and are not made unique, so two identical cards give two
    // equal entries. Finding no device leaves the list empty, but the interface still counts as
    // complete.
    for (VkPhysicalDevice physicalDevice : physicalDevices) {
        VkPhysicalDeviceProperties properties;
        vkGetPhysicalDeviceProperties(physicalDevice, &properties);
        if (isListedDeviceType(properties.deviceType)) {
            deviceNames.emplace_back(properties.deviceName);
        }
    }
}

VulkanInterface::~VulkanInterface() {
    // The messenger is a child of the instance and must be destroyed first.
    if (debugMessenger != VK_NULL_HANDLE) {
        vkDestroyDebugUtilsMessengerEXT(instance, debugMessenger, nullptr);
    }
    if (instance != VK_NULL_HANDLE) {
        vkDestroyInstance(instance, nullptr);
    }
}

bool VulkanInterface::isComplete() const {
    return instance != VK_NULL_HANDLE;
}

std::unique_ptr<RenderDevice> VulkanInterface::createDevice(const std::string& preferredDeviceName) {
    auto device = std::make_unique<VulkanDevice>(this, preferredDeviceName);
    // A device that could not be set up is destroyed on return, and the caller sees only null.
    if (!device->isComplete()) {
        return nullptr;
    }
    return device;
}

const std::vector<std::string>& VulkanInterface::getDeviceNames() const {
    // Returned by reference to the member, so it is valid only as long as the interface lives.
    return deviceNames;
}

const RenderInterfaceCapabilities& VulkanInterface::getCapabilities() const {
    return capabilities;
}

std::unique_ptr<RenderInterface> createVulkanInterface(const VulkanInterfaceOptions& options) {
    auto renderInterface = std::make_unique<VulkanInterface>(options);
    // The constructor reports failure only through its state, so it is tested here. Returning null
    // also destroys the incomplete object.
    if (!renderInterface->isComplete()) {
        return nullptr;
    }
    return renderInterface;
}

}  // namespace rhi
