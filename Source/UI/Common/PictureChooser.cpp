/*
 * Asks the dialog service for one file and keeps the answer for the caller to read. The public
 * class forwards to Impl, which holds the request, built once in the constructor and used again by
 * a later showDialog(), and a token that ends with it. The service's answer is checked against
 * that token, stored, and then reported with the chooser itself as the argument.
 */
#include "UI/Common/PictureChooser.h"

class PictureChooser::Impl
{
public:
    Impl(PictureChooser& ownerToUse, Orvantis::FileChooserRequest requestToShow, Orvantis::DialogService& dialogService)
        : owner(ownerToUse), request(std::move(requestToShow)), dialogs(dialogService)
    {
    }

    void showDialog(std::function<void(const PictureChooser&)> callback)
    {
        // The answer may come after the owner let the chooser go; then it is dropped.
        std::weak_ptr<bool> alive = lifetime;
        dialogs.chooseFiles(request,
                            [this, alive, callback = std::move(callback)](const juce::Array<juce::URL>& chosen)
                            {
                                // Tested before a member is touched, because `this` dangles once
                                // the chooser is gone. The weak pointer is the closure's own copy
                                // and stays usable.
                                if (alive.expired())
                                    return;

                                // Stored before the callback, which can therefore call
                                // getURLResult(). A later cancel replaces an earlier choice with
                                // an empty array.
                                results = chosen;
                                if (callback)
                                    callback(owner);
                            });
    }

    juce::URL getURLResult() const { return results.isEmpty() ? juce::URL() : results.getFirst(); }

private:
    PictureChooser& owner;
    Orvantis::FileChooserRequest request;
    Orvantis::DialogService& dialogs;
    juce::Array<juce::URL> results;
    // The one strong reference, so it expires together with Impl; its value is not read.
    std::shared_ptr<bool> lifetime = std::make_shared<bool>(true);
};

namespace
{
Orvantis::FileChooserRequest makeOpenRequest(const juce::String& title, const juce::File& initial,
                                             const juce::String& patterns, juce::Component* parent)
{
    Orvantis::FileChooserRequest request;
    request.mode = Orvantis::FileChooserRequest::Mode::openFile;
    request.title = title;
    request.initialFileOrDirectory = initial;
    request.patterns = patterns;
    request.parent = parent;
    return request;
}
} // namespace

PictureChooser::PictureChooser(const juce::String& title, const juce::File& initialFileOrDirectory,
                               const juce::String& filePatternsAllowed, juce::Component* parentComponent,
                               Orvantis::DialogService& dialogs)
    : impl(std::make_unique<Impl>(
          *this, makeOpenRequest(title, initialFileOrDirectory, filePatternsAllowed, parentComponent), dialogs))
{
}

// Defined here because deleting Impl through the unique_ptr needs the complete type, which the
// header lacks.
PictureChooser::~PictureChooser() = default;

void PictureChooser::showDialog(std::function<void(const PictureChooser&)> callback)
{
    impl->showDialog(std::move(callback));
}

juce::URL PictureChooser::getURLResult() const
{
    return impl->getURLResult();
}
