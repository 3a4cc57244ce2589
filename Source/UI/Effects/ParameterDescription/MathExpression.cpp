#include "UI/Effects/ParameterDescription/MathExpression.h"

#include "UI/Effects/ParameterDescription/ScopedCLocale.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace FABB
{
namespace
{
enum class Operator
{
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Power,
    And,
    Or,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Equal,
    NotEqual,
    Not
};

struct Token
{
    bool isNumber;
    double number;
    Operator op;
};

struct NamedText
{
    const char* text;
    Operator op;
};

// Pairs before singles, so that "<=" is never read as "<" followed by "=".
constexpr NamedText operators[] = {
    {"<=", Operator::LessOrEqual}, {">=", Operator::GreaterOrEqual},
    {"!=", Operator::NotEqual},    {"<", Operator::Less},
    {"=", Operator::Equal},        {">", Operator::Greater},
    {"!", Operator::Not},          {"%", Operator::Remainder},
    {"&", Operator::And},          {"*", Operator::Multiply},
    {"+", Operator::Add},          {"-", Operator::Subtract},
    {"/", Operator::Divide},       {"^", Operator::Power},
    {"|", Operator::Or},
};

struct NamedConstant
{
    const char* text;
    double value;
};

// Longest first where one name begins another, so "%epsf" is never "%eps" followed by "f".
constexpr NamedConstant constants[] = {
    {"%epsf", 1.1920928955078125e-7}, {"%epsd", 2.220446049250313e-16}, {"%eps", 2.220446049250313e-16},
    {"%e", 2.718281828459045},        {"%pi", 3.141592653589793},
};

struct NamedFunction
{
    const char* name;
    double (*apply)(double);
};

const NamedFunction functions[] = {
    {"exp", [](double v) { return std::exp(v); }},         {"exp2", [](double v) { return std::exp2(v); }},
    {"exp10", [](double v) { return std::pow(10.0, v); }}, {"log", [](double v) { return std::log(v); }},
    {"log2", [](double v) { return std::log2(v); }},       {"log10", [](double v) { return std::log10(v); }},
    {"cos", [](double v) { return std::cos(v); }},         {"sin", [](double v) { return std::sin(v); }},
    {"tan", [](double v) { return std::tan(v); }},         {"acos", [](double v) { return std::acos(v); }},
    {"asin", [](double v) { return std::asin(v); }},       {"atan", [](double v) { return std::atan(v); }},
    {"cosh", [](double v) { return std::cosh(v); }},       {"sinh", [](double v) { return std::sinh(v); }},
    {"tanh", [](double v) { return std::tanh(v); }},       {"acosh", [](double v) { return std::acosh(v); }},
    {"asinh", [](double v) { return std::asinh(v); }},     {"atanh", [](double v) { return std::atanh(v); }},
    {"sqrt", [](double v) { return std::sqrt(v); }},
};

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool StartsAt(const std::string& text, size_t position, const char* word)
{
    return text.compare(position, std::char_traits<char>::length(word), word) == 0;
}

// The sign of an infinite product: the left factor's (negative only below zero) times the right
// factor's (positive only above zero).
double SignOfInfiniteProduct(double a, double b)
{
    return (a < 0 ? -1.0 : 1.0) * (b > 0 ? 1.0 : -1.0);
}

double Multiply(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::numeric_limits<double>::quiet_NaN();
    if (std::isinf(a) || std::isinf(b))
        return std::numeric_limits<double>::infinity() * SignOfInfiniteProduct(a, b);
    return a * b;
}

double Divide(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::numeric_limits<double>::quiet_NaN();
    if (a == b)
        return 1.0;
    if (a == -b)
        return -1.0;
    if (std::isinf(b))
        return 0.0 * SignOfInfiniteProduct(a, b);
    return a / b;
}

double Apply(Operator op, double a, double b)
{
    switch (op)
    {
        case Operator::Add:
            return a + b;
        case Operator::Subtract:
            return a - b;
        case Operator::Multiply:
            return Multiply(a, b);
        case Operator::Divide:
            return Divide(a, b);
        case Operator::Remainder:
            return std::fmod(a, b);
        case Operator::Power:
            return std::pow(a, b);
        case Operator::And:
            return (a != 0 && b != 0) ? 1.0 : 0.0;
        case Operator::Or:
            return (a != 0 || b != 0) ? 1.0 : 0.0;
        case Operator::Less:
            return a < b ? 1.0 : 0.0;
        case Operator::LessOrEqual:
            return a <= b ? 1.0 : 0.0;
        case Operator::Greater:
            return a > b ? 1.0 : 0.0;
        case Operator::GreaterOrEqual:
            return a >= b ? 1.0 : 0.0;
        case Operator::Equal:
            return a == b ? 1.0 : 0.0;
        case Operator::NotEqual:
            return a != b ? 1.0 : 0.0;
        case Operator::Not:
            break;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

/** One evaluation: reads the text into tokens, evaluating parenthesised parts and function
    arguments as expressions of their own one level deeper, then combines the tokens.
*/
class Evaluator
{
public:
    Evaluator(double xValue, std::string* errorText) : x(xValue), error(errorText) {}

    bool Evaluate(const std::string& text, int depth, double& result)
    {
        if (depth > MathExpression::MaxNesting)
            return Fail("parentheses nested too deeply");
        std::vector<Token> tokens;
        return Read(text, depth, tokens) && Combine(tokens, result);
    }

private:
    double x;
    std::string* error;

    bool Fail(const char* reason)
    {
        if (error != nullptr && error->empty())
            *error = reason;
        return false;
    }

    static size_t FindClosing(const std::string& text, size_t opening)
    {
        int open = 0;
        for (auto i = opening; i < text.size(); ++i)
        {
            if (text[i] == '(')
                ++open;
            else if (text[i] == ')' && --open == 0)
                return i;
        }
        return std::string::npos;
    }

    // Evaluates the parenthesised text that opens at position and moves position past its ")".
    bool ReadParenthesised(const std::string& text, size_t& position, int depth, double& value)
    {
        const auto closing = FindClosing(text, position);
        if (closing == std::string::npos)
            return Fail("missing )");
        if (!Evaluate(text.substr(position + 1, closing - position - 1), depth + 1, value))
            return false;
        position = closing + 1;
        return true;
    }

    bool ReadFunction(const std::string& text, size_t& position, int depth, double& value)
    {
        auto end = position;
        while (end < text.size() && (IsLetter(text[end]) || IsDigit(text[end])))
            ++end;
        std::string name;
        for (auto i = position; i < end; ++i)
            name += LowerAscii(text[i]);
        while (end < text.size() && IsSpace(text[end]))
            ++end;
        if (end >= text.size() || text[end] != '(')
            return Fail("a name must be a function followed by (");
        for (const auto& function : functions)
        {
            if (name == function.name)
            {
                position = end;
                double argument = 0.0;
                if (!ReadParenthesised(text, position, depth, argument))
                    return false;
                value = function.apply(argument);
                return true;
            }
        }
        return Fail("unknown function");
    }

    bool ReadNumber(const std::string& text, size_t& position, double& value)
    {
        const char* start = text.c_str() + position;
        char* end = nullptr;
        value = std::strtod(start, &end);
        if (end == start)
            return Fail("unexpected character");
        position += size_t(end - start);
        return true;
    }

    static bool ReadNamed(const std::string& text, size_t& position, std::vector<Token>& tokens)
    {
        for (const auto& constant : constants)
        {
            if (StartsAt(text, position, constant.text))
            {
                tokens.push_back({true, constant.value, Operator::Add});
                position += std::char_traits<char>::length(constant.text);
                return true;
            }
        }
        for (const auto& named : operators)
        {
            if (StartsAt(text, position, named.text))
            {
                tokens.push_back({false, 0.0, named.op});
                position += std::char_traits<char>::length(named.text);
                return true;
            }
        }
        return false;
    }

    bool Read(const std::string& text, int depth, std::vector<Token>& tokens)
    {
        size_t position = 0;
        for (;;)
        {
            while (position < text.size() && IsSpace(text[position]))
                ++position;
            double value = 0.0;
            if (position < text.size() && text[position] == '(')
            {
                if (!ReadParenthesised(text, position, depth, value))
                    return false;
            }
            else if (position >= text.size())
                return true;
            else if (ReadNamed(text, position, tokens))
                continue;
            else if (text[position] == 'x')
            {
                value = x;
                ++position;
            }
            else if (IsLetter(text[position]))
            {
                if (!ReadFunction(text, position, depth, value))
                    return false;
            }
            else if (!ReadNumber(text, position, value))
                return false;
            tokens.push_back({true, value, Operator::Add});
        }
    }

    // An operand is a number, or "-" or "!" directly followed by one.
    static bool ReadOperand(const std::vector<Token>& tokens, size_t& index, double& value)
    {
        if (index >= tokens.size())
            return false;
        const auto& token = tokens[index];
        if (token.isNumber)
        {
            value = token.number;
            ++index;
            return true;
        }
        if ((token.op != Operator::Subtract && token.op != Operator::Not) || index + 1 >= tokens.size() ||
            !tokens[index + 1].isNumber)
            return false;
        const auto number = tokens[index + 1].number;
        value = token.op == Operator::Subtract ? -number : (number == 0 ? 1.0 : 0.0);
        index += 2;
        return true;
    }

    bool Combine(const std::vector<Token>& tokens, double& result)
    {
        size_t index = 0;
        double value = 0.0;
        if (!ReadOperand(tokens, index, value))
            return Fail("expected a number");
        while (index < tokens.size())
        {
            const auto& token = tokens[index++];
            if (token.isNumber || token.op == Operator::Not)
                return Fail("expected an operator");
            double operand = 0.0;
            if (!ReadOperand(tokens, index, operand))
                return Fail("expected a number after an operator");
            value = Apply(token.op, value, operand);
        }
        result = value;
        return true;
    }
};
} // namespace

bool MathExpression::Evaluate(const std::string& text, double x, double* result, std::string* error)
{
    if (error != nullptr)
        error->clear();
    if (text.size() > MaxLength)
    {
        if (error != nullptr)
            *error = "expression too long";
        return false;
    }
    const ScopedCLocale cLocale;
    double value = 0.0;
    if (!Evaluator(x, error).Evaluate(text, 0, value))
        return false;
    if (result != nullptr)
        *result = value;
    return true;
}

} // namespace FABB
